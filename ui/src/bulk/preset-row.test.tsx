import { act } from "react";
import { describe, expect, it } from "vitest";
import type { BulkControls, BulkKind, BulkPreset } from "../api/store-views";
import { toastTexts } from "../test-support/app-harness";
import {
  buttonWithText,
  buttons,
  choose,
  dialog,
  fieldLabelled,
  installBulkHost,
  mountDialog,
  openDialog,
  press,
  pressKey,
  presetOf,
  previewRequests,
  settle,
  store,
  typeInto,
} from "../test-support/bulk-harness";

const PRESETS = [
  presetOf("tpl_a", "Spring sale", { priceMode: "decreasePercent", percent: 15 }),
  presetOf("tpl_b", "Clearance", {}),
];

type Extra = Record<string, (args: unknown) => unknown>;

async function show(kind: BulkKind, presets: BulkPreset[] = PRESETS, extra: Extra = {}) {
  const bridge = installBulkHost({ presets, ...extra });
  await mountDialog();
  await openDialog(kind);
  return bridge;
}

const chooser = () => fieldLabelled("Saved preset") as HTMLSelectElement;
const options = () => [...chooser().options].map((o) => o.textContent);
const deleteButton = () => buttons().find((b) => b.getAttribute("aria-label") === "Delete selected preset");
const nameField = () => dialog()!.querySelector<HTMLInputElement>("input[aria-label='Preset name']");
const saveButton = () => buttonWithText("Save");

describe("choosing a preset", () => {
  it("lists the store's presets of the kind after the empty choice", async () => {
    const bridge = await show("price");
    expect(options()).toEqual(["Choose a saved setup", "Spring sale", "Clearance"]);
    expect(chooser().value).toBe("");
    expect(bridge.calls(store("bulkPresets"))).toEqual([{ kind: "price" }]);
    expect(deleteButton()).toBeUndefined();
  });

  it.each([
    {
      kind: "price" as const,
      answer: { priceMode: "decreasePercent", amount: "", percent: 15, quantity: "1" },
      field: "Percent",
      value: "15",
      controls: { priceMode: "decreasePercent", amount: "", percent: "15" },
    },
    {
      kind: "quantity" as const,
      answer: { priceMode: "set", amount: "", percent: 10, quantity: "6" },
      field: "Quantity for all selected",
      value: "6",
      controls: { quantity: "6" },
    },
  ])("$kind: the store's controls for the preset fill the fields", async (c) => {
    const bridge = await show(c.kind, PRESETS, { [store("controlsFromPreset")]: () => c.answer as BulkControls });
    await choose(chooser(), "tpl_a");
    expect(bridge.calls(store("controlsFromPreset"))).toEqual([
      { payload: PRESETS[0].payload, controls: { priceMode: "set", amount: "", percent: "10", quantity: "1" } },
    ]);
    expect(fieldLabelled(c.field)?.value).toBe(c.value);
    expect(previewRequests(bridge).at(-1)!.controls).toEqual(c.controls);
    expect(toastTexts()).toEqual([["success", "Loaded Spring sale"]]);
    expect(chooser().value).toBe("tpl_a");
  });

  it("a preset the store cannot read is an error toast and the fields stay", async () => {
    await show("price", PRESETS, {
      [store("controlsFromPreset")]: () => {
        throw "Preset: \"payload\" must be an object";
      },
    });
    await choose(chooser(), "tpl_b");
    expect(toastTexts()).toEqual([["error", 'Preset: "payload" must be an object']]);
    expect(fieldLabelled("Amount")?.value).toBe("");
  });

  it("the chooser follows the store when presets change", async () => {
    let presets = PRESETS;
    const bridge = installBulkHost({ [store("bulkPresets")]: () => presets } as never);
    await mountDialog();
    await openDialog("price");
    presets = [presetOf("tpl_c", "New one", {}), ...PRESETS];
    await act(async () => bridge.raise("ozlyn:store-changed", { version: 3, slices: ["templates"] }));
    await settle();
    expect(options()).toEqual(["Choose a saved setup", "New one", "Spring sale", "Clearance"]);
  });
});

describe("deleting a preset", () => {
  it("removes the chosen one and returns to the empty choice", async () => {
    let presets = PRESETS;
    const bridge = await show("price", PRESETS, {
      [store("bulkPresets")]: () => presets,
      [store("controlsFromPreset")]: () => ({ priceMode: "set", amount: "", percent: 10, quantity: "1" }),
      [store("deleteTemplate")]: () => {
        presets = PRESETS.slice(1);
        return { deleted: true };
      },
    });
    await choose(chooser(), "tpl_a");
    expect(deleteButton()).toBeDefined();
    await press(deleteButton());
    expect(bridge.calls(store("deleteTemplate"))).toEqual([{ templateId: "tpl_a" }]);
    expect(chooser().value).toBe("");
    expect(deleteButton()).toBeUndefined();
    await act(async () => bridge.raise("ozlyn:store-changed", { version: 3, slices: ["templates"] }));
    await settle();
    expect(options()).toEqual(["Choose a saved setup", "Clearance"]);
    expect(toastTexts().at(-1)).toEqual(["success", "Preset deleted"]);
  });

  it("hands the focus to the chooser when the delete button goes away", async () => {
    await show("price", PRESETS, {
      [store("controlsFromPreset")]: () => ({ priceMode: "set", amount: "", percent: 10, quantity: "1" }),
      [store("deleteTemplate")]: () => ({ deleted: true }),
    });
    await choose(chooser(), "tpl_a");
    await act(async () => deleteButton()!.focus());
    await press(deleteButton());
    expect(document.activeElement).toBe(chooser());
  });
});

describe("saving a preset", () => {
  const saved = { [store("addTemplate")]: () => ({ id: "tpl_new" }) };

  it("shows the name field only after Save setup", async () => {
    await show("price", PRESETS, saved);
    expect(nameField()).toBeNull();
    await press(buttonWithText("Save setup"));
    expect(nameField()?.getAttribute("placeholder")).toBe("Preset name");
  });

  it.each([
    ["empty", "", true],
    ["only spaces", "   ", true],
    ["a name", "Weekend", false],
  ])("Save with %s is disabled: %s", async (_name, typed, disabled) => {
    await show("price", PRESETS, saved);
    await press(buttonWithText("Save setup"));
    await typeInto(nameField()!, typed);
    expect(saveButton()!.disabled).toBe(disabled);
  });

  it.each([
    {
      kind: "price" as const,
      how: "Save",
      submit: () => press(saveButton()),
      controls: { priceMode: "set", amount: "4.00", percent: "10" },
    },
    {
      kind: "quantity" as const,
      how: "Enter",
      submit: () => pressKey(nameField()!, "Enter"),
      controls: { quantity: "3" },
    },
  ])("$kind: $how stores the trimmed name with the controls of the kind", async (c) => {
    const bridge = await show(c.kind, PRESETS, saved);
    const field = c.kind === "price" ? "Amount" : "Quantity for all selected";
    await typeInto(fieldLabelled(field) as HTMLInputElement, c.kind === "price" ? "4.00" : "3");
    await press(buttonWithText("Save setup"));
    await typeInto(nameField()!, "  Weekend  ");
    await c.submit();
    expect(bridge.calls(store("addTemplate"))).toEqual([
      { preset: { name: "Weekend", bulkKind: c.kind, controls: c.controls } },
    ]);
    expect(toastTexts()).toEqual([["success", 'Saved preset "Weekend"']]);
    expect(nameField()).toBeNull();
    await press(buttonWithText("Save setup"));
    expect(nameField()!.value).toBe("");
  });

  it("after saving, the focus is back on Save setup", async () => {
    await show("price", PRESETS, saved);
    await press(buttonWithText("Save setup"));
    await typeInto(nameField()!, "Weekend");
    await act(async () => nameField()!.focus());
    await pressKey(nameField()!, "Enter");
    expect(nameField()).toBeNull();
    expect(document.activeElement).toBe(buttonWithText("Save setup"));
  });

  it("Enter with a blank name saves nothing", async () => {
    const bridge = await show("price", PRESETS, saved);
    await press(buttonWithText("Save setup"));
    await typeInto(nameField()!, "  ");
    await pressKey(nameField()!, "Enter");
    expect(bridge.calls(store("addTemplate"))).toEqual([]);
    expect(dialog()).not.toBeNull();
  });

  it("a refused save keeps the name to try again", async () => {
    await show("price", PRESETS, {
      [store("addTemplate")]: () => {
        throw "A preset needs a name.";
      },
    });
    await press(buttonWithText("Save setup"));
    await typeInto(nameField()!, "Weekend");
    await press(saveButton());
    expect(toastTexts()).toEqual([["error", "A preset needs a name."]]);
    expect(nameField()!.value).toBe("Weekend");
  });
});
