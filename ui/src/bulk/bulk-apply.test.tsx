import { act } from "react";
import { describe, expect, it } from "vitest";
import type { BulkApplyOutcome, BulkKind, BulkRequest } from "../api/store-views";
import { toastTexts } from "../test-support/app-harness";
import { useUI } from "../state/ui-state";
import {
  applyButton,
  buttonWithText,
  dialog,
  dialogText,
  fieldLabelled,
  installBulkHost,
  mountDialog,
  openDialog,
  outcome,
  press,
  preview,
  store,
  typeInto,
} from "../test-support/bulk-harness";

type ApplyCall = { request: BulkRequest; confirmed: boolean };

async function show(kind: BulkKind, answers: Parameters<typeof installBulkHost>[0] = {}, ids?: string[]) {
  const bridge = installBulkHost(answers);
  await mountDialog();
  await openDialog(kind, ids);
  return bridge;
}

const applyCalls = (bridge: ReturnType<typeof installBulkHost>) => bridge.calls(store("applyBulkEdit")) as ApplyCall[];
const NOTE = "(confirm to apply)";

describe("the Apply button", () => {
  it.each([
    ["some rows change", { applyLabel: "Apply 3 changes to 4 listings", canApply: true }, false],
    ["one row changes", { applyLabel: "Apply 1 change to 1 listing", canApply: true }, false],
    ["nothing changes", { applyLabel: "Apply 0 changes to 4 listings", canApply: false }, true],
  ])("when %s it reads the store's label", async (_name, fields, disabled) => {
    await show("price", { preview: () => preview("price", fields) });
    expect(applyButton().textContent).toBe(fields.applyLabel);
    expect(applyButton().disabled).toBe(disabled);
  });

  it("sends the controls as they are now", async () => {
    const bridge = await show("price");
    await press(buttonWithText("\u2212 fixed"));
    await typeInto(fieldLabelled("Amount") as HTMLInputElement, "2.50");
    await press(applyButton());
    expect(applyCalls(bridge)).toEqual([
      {
        request: {
          kind: "price",
          listingIds: ["l1", "l2"],
          controls: { priceMode: "subtract", amount: "2.50", percent: "10" },
        },
        confirmed: false,
      },
    ]);
  });
});

describe("what a press of Apply says", () => {
  const cases: [string, Partial<BulkApplyOutcome>, [string, string], boolean][] = [
    ["a commit", {}, ["success", "Applied bulk edit prices across 2 listings"], false],
    ["a commit that staged nothing", { message: "Nothing applied", bulkOpId: null }, ["success", "Nothing applied"], false],
    [
      "nothing to change",
      {
        step: "nothingChanged",
        tone: "info",
        message: "Nothing changed. The new values match the current values.",
        bulkOpId: null,
        closesDialog: false,
      },
      ["info", "Nothing changed. The new values match the current values."],
      true,
    ],
    [
      "an invalid quantity",
      {
        step: "invalidQuantity",
        tone: "error",
        message: "Enter a valid quantity (a whole number of 0 or more).",
        bulkOpId: null,
        closesDialog: false,
      },
      ["error", "Enter a valid quantity (a whole number of 0 or more)."],
      true,
    ],
  ];

  it.each(cases)("%s", async (_name, fields, toast, staysOpen) => {
    await show("quantity", { apply: () => outcome(fields) });
    await press(applyButton());
    expect(toastTexts()).toEqual([toast]);
    expect(dialog() !== null).toBe(staysOpen);
    expect(useUI.getState().bulkOpen !== null).toBe(staysOpen);
    expect(useUI.getState().selectedIds).toEqual(["l1", "l2"]);
  });

  it("a refused request is an error toast and the dialog stays", async () => {
    await show("price", {
      apply: () => {
        throw "The argument \"request\" must be given as an object.";
      },
    });
    await press(applyButton());
    expect(toastTexts()).toEqual([["error", 'The argument "request" must be given as an object.']]);
    expect(dialog()).not.toBeNull();
  });

  it("a second press while the first runs does not apply twice", async () => {
    let finish: (answer: BulkApplyOutcome) => void = () => {};
    const bridge = await show("price", { apply: () => new Promise((resolve) => (finish = resolve)) as never });
    await act(async () => {
      applyButton().click();
      applyButton().click();
    });
    expect(applyButton().disabled).toBe(true);
    await act(async () => finish(outcome({})));
    expect(applyCalls(bridge)).toHaveLength(1);
  });
});

describe("more than 50 listings", () => {
  const many = Array.from({ length: 51 }, (_, i) => `l${i + 1}`);
  const WARNING = "This will affect 51 values across 51 listings. Press Apply once more to confirm.";
  // The store's rule: without the dialog's confirmation the first press only warns.
  const apply = ({ confirmed }: ApplyCall) =>
    confirmed
      ? outcome({ message: "Applied bulk edit prices across 51 listings" })
      : outcome({ step: "confirm", tone: "warning", message: WARNING, bulkOpId: null, closesDialog: false });
  const large = () => preview("price", { needsConfirmation: true, applyLabel: "Apply 51 changes to 51 listings" });

  it("warns on the first press and applies on the second", async () => {
    const bridge = await show("price", { preview: large, apply }, many);
    expect(dialogText()).toContain(NOTE);
    await press(applyButton());
    expect(toastTexts()).toEqual([["warning", WARNING]]);
    expect(dialog()).not.toBeNull();
    expect(dialogText()).not.toContain(NOTE);
    await press(applyButton());
    expect(applyCalls(bridge).map((c) => c.confirmed)).toEqual([false, true]);
    expect(toastTexts().at(-1)).toEqual(["success", "Applied bulk edit prices across 51 listings"]);
    expect(dialog()).toBeNull();
  });

  it.each([
    ["Cancel", () => press(buttonWithText("Cancel"))],
    ["closing from the state", () => act(async () => useUI.getState().closeBulk())],
  ])("after %s the next opening asks again", async (_name, close) => {
    const bridge = await show("price", { preview: large, apply }, many);
    await press(applyButton());
    await close();
    await openDialog("price", many);
    expect(dialogText()).toContain(NOTE);
    await press(applyButton());
    expect(applyCalls(bridge).map((c) => c.confirmed)).toEqual([false, false]);
    expect(dialog()).not.toBeNull();
  });

  it("shows no note for 50 or fewer", async () => {
    await show("price");
    expect(dialogText()).not.toContain(NOTE);
  });
});
