import { act } from "react";
import { describe, expect, it } from "vitest";
import type { BulkKind, BulkPreview } from "../api/store-views";
import type { Mounted } from "../test-support/app-harness";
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
  press,
  pressKey,
  preview,
  previewRequests,
  priceSection,
  row,
  settle,
  typeInto,
} from "../test-support/bulk-harness";

let view: Mounted | undefined;
async function show(kind: BulkKind, answers: Parameters<typeof installBulkHost>[0] = {}) {
  const bridge = installBulkHost(answers);
  view = await mountDialog();
  await openDialog(kind);
  return bridge;
}

const lastRequest = (bridge: ReturnType<typeof installBulkHost>) => previewRequests(bridge).at(-1)!;
const modeButtons = () => [...(dialog()?.querySelectorAll<HTMLButtonElement>("[aria-pressed]") ?? [])];
const pressedMode = () => modeButtons().find((b) => b.getAttribute("aria-pressed") === "true")?.textContent;

describe("opening the dialog", () => {
  it.each([
    {
      kind: "price" as const,
      heading: "Bulk edit prices",
      description: "Set, adjust, or round prices across the selected listings.",
      modes: ["Set exact", "+ fixed", "\u2212 fixed", "+ %", "\u2212 %", "Round to .99"],
      field: "Amount",
      value: "",
      controls: { priceMode: "set", amount: "", percent: "10" },
    },
    {
      kind: "quantity" as const,
      heading: "Bulk edit quantity",
      description: "Set a quantity value for the selected listings.",
      modes: [],
      field: "Quantity for all selected",
      value: "1",
      controls: { quantity: "1" },
    },
  ])("$kind: heading, controls at their defaults and the first preview asked for them", async (c) => {
    const bridge = await show(c.kind);
    expect(dialog()!.querySelector("h2")?.textContent).toBe(c.heading);
    expect(dialogText()).toContain(c.description);
    expect(modeButtons().map((b) => b.textContent)).toEqual(c.modes);
    expect(fieldLabelled(c.field)?.value).toBe(c.value);
    expect(lastRequest(bridge)).toEqual({ kind: c.kind, listingIds: ["l1", "l2"], controls: c.controls });
  });

  it("stays closed while no kind is set", async () => {
    installBulkHost();
    view = await mountDialog();
    expect(dialog()).toBeNull();
  });
});

describe("price modes", () => {
  it.each([
    { label: "Set exact", mode: "set", field: "Amount", placeholder: "29.00", value: "" },
    { label: "+ fixed", mode: "add", field: "Amount", placeholder: "29.00", value: "" },
    { label: "\u2212 fixed", mode: "subtract", field: "Amount", placeholder: "29.00", value: "" },
    { label: "+ %", mode: "increasePercent", field: "Percent", placeholder: "10", value: "10" },
    { label: "\u2212 %", mode: "decreasePercent", field: "Percent", placeholder: "10", value: "10" },
    { label: "Round to .99", mode: "round99", field: null, placeholder: null, value: null },
  ])("$label reads $field and asks the preview for $mode", async (c) => {
    const bridge = await show("price");
    await press(buttonWithText(c.label));
    expect(pressedMode()).toBe(c.label);
    const amount = fieldLabelled("Amount");
    const percent = fieldLabelled("Percent");
    const shown = c.field === "Amount" ? amount : c.field === "Percent" ? percent : null;
    expect([amount, percent].filter(Boolean)).toHaveLength(c.field ? 1 : 0);
    expect(shown?.getAttribute("placeholder") ?? null).toBe(c.placeholder);
    expect(shown?.value ?? null).toBe(c.value);
    expect(lastRequest(bridge).controls).toMatchObject({ priceMode: c.mode });
  });

  it.each([
    ["Amount", "Set exact", "12.5", { amount: "12.5" }],
    ["Percent", "\u2212 %", "7", { percent: "7" }],
    ["Percent", "+ %", "abc", { percent: "abc" }],
  ])("a typed %s (%s, %j) goes to the store as typed", async (field, mode, typed, expected) => {
    const bridge = await show("price");
    await press(buttonWithText(mode));
    await typeInto(fieldLabelled(field) as HTMLInputElement, typed);
    expect(lastRequest(bridge).controls).toMatchObject(expected);
  });

  it("keeps the chosen mode for the next opening and starts the entries afresh", async () => {
    const bridge = await show("price");
    await press(buttonWithText("+ %"));
    await typeInto(fieldLabelled("Percent") as HTMLInputElement, "25");
    await press(buttonWithText("Cancel"));
    expect(dialog()).toBeNull();
    await openDialog("price");
    expect(pressedMode()).toBe("+ %");
    expect(fieldLabelled("Percent")?.value).toBe("10");
    expect(lastRequest(bridge).controls).toEqual({ priceMode: "increasePercent", amount: "", percent: "10" });
  });
});

describe("the quantity entry", () => {
  it.each([
    {
      name: "a shared quantity gives the placeholder and the line",
      section: {
        commonQuantity: "4",
        placeholder: "4",
        commonText: "All selected items currently have quantity: 4",
        entryValid: true,
      },
      line: "All selected items currently have quantity: 4",
      invalid: "false",
    },
    {
      name: "mixed quantities give no line",
      section: { commonQuantity: null, placeholder: "10", commonText: null, entryValid: true },
      line: null,
      invalid: "false",
    },
    {
      name: "an entry the store refuses is marked invalid",
      section: { commonQuantity: null, placeholder: "10", commonText: null, entryValid: false },
      line: null,
      invalid: "true",
    },
  ])("$name", async (c) => {
    await show("quantity", { preview: () => preview("quantity", { quantity: c.section }) });
    const field = fieldLabelled("Quantity for all selected")!;
    expect(field.getAttribute("placeholder")).toBe(c.section.placeholder);
    expect(field.getAttribute("aria-invalid")).toBe(c.invalid);
    expect(dialog()!.querySelector(".bulk-controls__note")?.textContent ?? null).toBe(c.line);
  });

  it("sends the typed entry, empty included", async () => {
    const bridge = await show("quantity");
    const field = fieldLabelled("Quantity for all selected") as HTMLInputElement;
    await typeInto(field, "5.7");
    expect(lastRequest(bridge).controls).toEqual({ quantity: "5.7" });
    await typeInto(field, "");
    expect(lastRequest(bridge).controls).toEqual({ quantity: "" });
  });
});

describe("the preview drawn from the store's answer", () => {
  const tableRows = () =>
    [...dialog()!.querySelectorAll(".bulk-preview tbody tr")].map((tr) =>
      [...tr.querySelectorAll("td")].map((td) => [td.textContent, td.className.replace("tabular", "").trim()]),
    );

  it("shows the rows with the store's texts and tones, the overflow line and the badge", async () => {
    const rows = [
      row("1001", "$10.00", "$11.00", "accent"),
      row("1002", "$15.00", "Not set", "danger"),
      row("1003", "$12.99", "unchanged", "faint"),
    ];
    await show("price", {
      preview: () =>
        preview("price", {
          rows,
          rowCount: 12,
          rowsText: "12 rows",
          moreRowsText: "…showing 8 of 12",
          changeBadge: "1 change will apply",
          changeBadgeTone: "neutral",
        }),
    });
    expect(tableRows()).toEqual([
      [["1001", "bulk-preview__item"], ["$10.00", ""], ["$11.00", "bulk-preview__after--new"]],
      [["1002", "bulk-preview__item"], ["$15.00", ""], ["Not set", "bulk-preview__after--missing"]],
      [["1003", "bulk-preview__item"], ["$12.99", ""], ["unchanged", "bulk-preview__after--unchanged"]],
      [["…showing 8 of 12", "bulk-preview__more"]],
    ]);
    const caption = dialog()!.querySelector(".bulk-preview__caption")!;
    expect(caption.textContent).toBe("Preview12 rows1 change will apply");
    expect(caption.querySelector(".ui-badge")!.classList).toContain("ui-badge--neutral");
  });

  it.each([
    ["every row applies", "2 changes will apply", "success" as const, "ui-badge--success"],
    ["no row applies", null, "neutral" as const, null],
  ])("the change badge when %s", async (_name, badge, tone, badgeClass) => {
    await show("price", { preview: () => preview("price", { changeBadge: badge, changeBadgeTone: tone }) });
    const shown = dialog()!.querySelector(".bulk-preview__caption .ui-badge");
    expect(shown?.textContent ?? null).toBe(badge);
    if (badgeClass) expect(shown!.classList).toContain(badgeClass);
  });

  it("has no preview section without rows", async () => {
    const empty = { rowCount: 0, rows: [], rowsText: "0 rows", changeBadge: null };
    await show("price", { preview: () => preview("price", empty) });
    expect(dialog()!.querySelector(".bulk-preview")).toBeNull();
  });

  const statLine = (label: string) =>
    [...dialog()!.querySelectorAll(".bulk-stats__line")].find((l) => l.querySelector("dt")?.textContent === label)!;

  it("shows the price statistics as the store wrote them", async () => {
    const price = priceSection({ affectedPercent: 67, affectedText: "2 of 3", skippedText: "1 skipped" });
    await show("price", { preview: () => preview("price", { price }) });
    const affected = statLine("Affected");
    expect(affected.querySelector<HTMLElement>(".bulk-stats__fill")!.style.width).toBe("67%");
    expect(affected.querySelector("dd")!.textContent).toBe("2 of 31 skipped");
    expect(affected.querySelector(".ui-badge")!.classList).toContain("ui-badge--warning");
    expect(statLine("Average price").querySelector("dd")!.textContent).toBe("$15.00$16.50");
    expect(statLine("Range").querySelector("dd")!.textContent).toBe("$11.00 to $22.00lowest $10.00 · highest $20.00");
    expect(statLine("Inventory value").querySelector("dd")!.textContent).toBe("$30.00$33.00+$3.00");
  });

  it.each([
    ["a fall", "\u2212$4.00", "danger" as const, "ui-badge--danger"],
    ["a rise", "+$3.00", "success" as const, "ui-badge--success"],
    ["no difference", null, null, null],
  ])("the inventory value badge for %s", async (_name, text, tone, badgeClass) => {
    const price = priceSection({ differenceText: text, differenceTone: tone });
    await show("price", { preview: () => preview("price", { price }) });
    const badge = statLine("Inventory value").querySelector(".ui-badge");
    expect(badge?.textContent ?? null).toBe(text);
    if (badgeClass) expect(badge!.classList).toContain(badgeClass);
  });

  it("draws the newest answer when an older one arrives late", async () => {
    const pending = new Map<string, (answer: BulkPreview) => void>();
    const bridge = await show("price", {
      preview: (request) =>
        request.controls?.amount === ""
          ? preview("price")
          : new Promise<BulkPreview>((resolve) => pending.set(request.controls!.amount as string, resolve)),
    });
    await typeInto(fieldLabelled("Amount") as HTMLInputElement, "1");
    await typeInto(fieldLabelled("Amount") as HTMLInputElement, "12");
    expect(previewRequests(bridge).map((r) => r.controls?.amount)).toEqual(["", "1", "12"]);
    await act(async () => pending.get("12")!(preview("price", { applyLabel: "Apply 5 changes to 5 listings" })));
    await act(async () => pending.get("1")!(preview("price", { applyLabel: "Apply 1 change to 5 listings" })));
    await settle();
    expect(applyButton().textContent).toBe("Apply 5 changes to 5 listings");
  });

  it.each([
    [["changes"], 2],
    [["listings"], 2],
    [["all"], 2],
    [["history"], 1],
  ])("asks again when the store changes %j", async (slices, asked) => {
    const bridge = await show("quantity");
    await act(async () => bridge.raise("ozlyn:store-changed", { version: 2, slices }));
    await settle();
    expect(previewRequests(bridge)).toHaveLength(asked);
  });

  it("says why when the preview fails and offers no Apply", async () => {
    await show("price", {
      preview: () => {
        throw "Bulk request: \"kind\" must be \"price\" or \"quantity\"";
      },
    });
    expect(dialog()!.querySelector("[role=alert]")?.textContent).toBe('Bulk request: "kind" must be "price" or "quantity"');
    expect(applyButton().disabled).toBe(true);
  });
});

describe("closing", () => {
  it.each([
    ["Escape", () => pressKey(document.activeElement ?? dialog()!, "Escape")],
    ["Cancel", () => press(buttonWithText("Cancel"))],
    ["the close button", () => press(dialog()!.querySelector("[aria-label=Close]")!)],
  ])("%s closes the dialog and keeps the selection", async (_name, close) => {
    await show("price");
    await close();
    expect(useUI.getState().bulkOpen).toBeNull();
    expect(dialog()).toBeNull();
    expect(useUI.getState().selectedIds).toEqual(["l1", "l2"]);
  });

  it("leaving the view that hosts it closes it, so a later visit does not find it open", async () => {
    await show("quantity");
    view!.unmount();
    view = undefined;
    expect(useUI.getState().bulkOpen).toBeNull();
  });
});
