import { act } from "react";
import { describe, expect, it, vi } from "vitest";
import type { MappingProposal } from "../api/store-types";
import { installBridge, mount, resetStores, toastTexts, type FakeBridge } from "../test-support/app-harness";
import { useUI, type ImportDraftView } from "../state/ui-state";
import { ImportDialog } from "./import-dialog";

const COMMIT = "plugin:store|commitImport";
const CLOSE = "plugin:store|closeImportDraft";

const COLUMNS = ["Item number", "Title", "Cost", "Qty", "Description", "Pic"];

function draft(fields: { mapping?: Record<string, unknown>; rowCount?: number; draftId?: string } & Partial<MappingProposal> = {}): ImportDraftView {
  const { mapping, rowCount = 12, draftId = "draft_1", ...proposal } = fields;
  return {
    draftId,
    fileName: "export.csv",
    table: {
      columns: COLUMNS,
      rowCount,
      sampleRows: [
        ["101", "Phone case", "9.99", "3", "Blue", "a.jpg"],
        ["102", "Cable", "", "1", "", ""],
      ],
    },
    proposal: {
      mapping: mapping ?? {
        itemId: "Item number",
        title: "Title",
        price: "Cost",
        quantity: "Qty",
        description: "Description",
        images: ["Pic"],
        itemSpecs: [],
      },
      confidence: 0.874,
      autoMapped: true,
      detail: { matched: [], unmatched: [], itemSpecsDetected: 0 },
      ...proposal,
    },
  };
}

const WITHOUT_PRICE = { itemId: "Item number", title: "Title", quantity: "Qty" };

function bridgeWith(commit: (args: unknown) => unknown = () => ({ importId: "imp_1", imported: 12, skipped: 1, columns: 6, warnings: [] })) {
  return installBridge({ [COMMIT]: commit, [CLOSE]: () => ({ ok: true }) });
}

async function show(given: ImportDraftView, bridge: FakeBridge = bridgeWith()) {
  resetStores();
  useUI.getState().setRoute("imports");
  await mount(<ImportDialog />);
  await act(async () => useUI.getState().openImportDraft(given));
  return bridge;
}

const dialog = () => document.querySelector<HTMLElement>("[role=dialog]");
const text = () => dialog()?.textContent ?? "";
const coreRow = (key: string) => dialog()!.querySelector(`.import-core__row[data-field=${key}]`)!;
const coreColumn = (key: string) => coreRow(key).querySelector(".import-core__column")!.textContent;
const advanced = (key: string) => dialog()!.querySelector(`.import-advanced__field[data-field=${key}]`)!;
const advancedToggle = () => dialog()!.querySelector<HTMLButtonElement>(".import-advanced__toggle")!;
const buttons = () => [...dialog()!.querySelectorAll("button")];
const byText = (label: string) => buttons().find((b) => b.textContent?.trim() === label);
const byName = (name: string) => buttons().find((b) => b.getAttribute("aria-label") === name);
const importButton = () => buttons().find((b) => b.textContent?.startsWith("Import "))!;

async function press(button: Element | undefined) {
  if (!button) throw new Error("no such button");
  await act(async () => (button as HTMLElement).click());
}

async function choose(select: HTMLSelectElement, column: string) {
  await act(async () => {
    select.value = column;
    select.dispatchEvent(new Event("change", { bubbles: true }));
  });
}

async function chooseCore(key: string, buttonName: string, column: string) {
  await press(byName(buttonName));
  await choose(coreRow(key).querySelector("select")!, column);
}

const advancedSelect = (key: string) => advanced(key).querySelector("select")!;
const selectedText = (select: HTMLSelectElement) => select.options[select.selectedIndex]?.textContent;

describe("ImportDialog", () => {
  it("shows nothing without a draft", async () => {
    resetStores();
    bridgeWith();
    await mount(<ImportDialog />);
    expect(dialog()).toBeNull();
  });

  it("names the file and shows every core field with its column", async () => {
    await show(draft());
    expect(dialog()!.querySelector("h2")?.textContent).toBe("Confirm your import");
    expect(text()).toContain("Auto-detected the columns in export.csv. The core fields are verified below.");
    expect(["itemId", "title", "price", "quantity", "sku", "condition"].map(coreColumn)).toEqual([
      "Item number",
      "Title",
      "Cost",
      "Qty",
      "Not detected",
      "Not detected",
    ]);
    expect([...dialog()!.querySelectorAll(".import-core__tag")].map((t) => t.parentElement!.textContent)).toEqual([
      "Item IDrequired",
      "Titlerequired",
      "Pricerequired",
    ]);
  });

  it.each([
    ["an auto-mapped draft", true, "Auto-mapped all core fields", "import-dialog__status", false],
    ["a draft that needs mapping", false, "Some core fields need your attention", "import-dialog__status--attention", true],
  ])("%s: status line and the advanced panel", async (_name, autoMapped, status, statusClass, panelOpen) => {
    await show(draft({ autoMapped }));
    const line = dialog()!.querySelector(".import-dialog__status")!;
    expect(line.textContent).toBe(status);
    expect(line.classList.contains(statusClass)).toBe(true);
    expect(advancedToggle().getAttribute("aria-expanded")).toBe(String(panelOpen));
    expect(dialog()!.querySelector(".import-advanced__panel") !== null).toBe(panelOpen);
  });

  it("a draft without a price column needs review and imports only once a column is chosen", async () => {
    await show(draft({ mapping: WITHOUT_PRICE, detail: { matched: [], unmatched: ["Cost"], itemSpecsDetected: 0 } }));
    expect(coreColumn("price")).toBe("Not detected");
    const badge = advancedToggle().querySelector(".ui-badge")!;
    expect([badge.textContent, badge.classList.contains("ui-badge--danger")]).toEqual(["needs review", true]);
    expect(importButton().disabled).toBe(true);

    await chooseCore("price", "Map Price", "Cost");
    expect(coreColumn("price")).toBe("Cost");
    expect(coreRow("price").querySelector("select")).toBeNull();
    expect(byName("Change Price")).toBeDefined();
    expect(importButton().disabled).toBe(false);
    const after = advancedToggle().querySelector(".ui-badge")!;
    expect([after.textContent, after.classList.contains("ui-badge--warning")]).toEqual(["1 unassigned", true]);
  });

  it("choosing Not mapped for Title disables the import", async () => {
    await show(draft());
    expect(importButton().disabled).toBe(false);
    await chooseCore("title", "Change Title", "");
    expect(coreColumn("title")).toBe("Not detected");
    expect(importButton().disabled).toBe(true);
  });

  it("keeps one column chooser open at a time", async () => {
    await show(draft());
    await press(byName("Change Title"));
    await press(byName("Map SKU"));
    expect(coreRow("title").querySelector("select")).toBeNull();
    expect(coreRow("sku").querySelector("select")).not.toBeNull();
  });

  it("choosing Not mapped for Description shows it and commits without a description", async () => {
    const bridge = await show(draft());
    await press(advancedToggle());
    expect(advanced("description").querySelector(".import-advanced__auto")?.textContent).toBe("auto");
    await choose(advancedSelect("description"), "");
    expect(selectedText(advancedSelect("description"))).toBe("Not mapped");
    expect(advanced("description").querySelector(".import-advanced__auto")).toBeNull();

    await press(importButton());
    const [args] = bridge.calls(COMMIT) as { draftId: string; mapping: Record<string, unknown> }[];
    expect(args.draftId).toBe("draft_1");
    expect(args.mapping).toEqual({
      itemId: "Item number",
      title: "Title",
      price: "Cost",
      quantity: "Qty",
      description: "",
      images: ["Pic"],
      itemSpecs: [],
    });
  });

  it("tags only the fields the proposal mapped and the user left alone", async () => {
    await show(draft());
    await press(advancedToggle());
    const tagged = () =>
      [...dialog()!.querySelectorAll(".import-advanced__field")]
        .filter((f) => f.querySelector(".import-advanced__auto"))
        .map((f) => f.getAttribute("data-field"));
    expect(tagged()).toEqual(["title", "description", "price", "quantity"]);
    await choose(advancedSelect("currency"), "Cost");
    await choose(advancedSelect("quantity"), "Qty");
    expect(tagged()).toEqual(["title", "description", "price"]);
    expect(selectedText(advancedSelect("currency"))).toBe("Cost");
  });

  it("Reset to detected brings every field back to the proposal", async () => {
    await show(draft());
    await press(advancedToggle());
    await choose(advancedSelect("title"), "");
    await choose(advancedSelect("currency"), "Qty");
    await chooseCore("itemId", "Change Item ID", "");
    expect(importButton().disabled).toBe(true);

    await press(byText("Reset to detected"));
    expect(selectedText(advancedSelect("title"))).toBe("Title");
    expect(selectedText(advancedSelect("currency"))).toBe("Not mapped");
    expect(coreColumn("itemId")).toBe("Item number");
    expect(advanced("title").querySelector(".import-advanced__auto")).not.toBeNull();
    expect(importButton().disabled).toBe(false);
  });

  it("offers Reset to detected only while the advanced panel is open", async () => {
    await show(draft());
    expect(byText("Reset to detected")).toBeUndefined();
    await press(advancedToggle());
    expect(byText("Reset to detected")).toBeDefined();
  });

  it("the advanced panel names what was detected and reads the sample rows", async () => {
    await show(draft({ mapping: { ...draft().proposal.mapping, itemSpecs: ["Brand", "Model"] }, confidence: 0.3 }));
    await press(advancedToggle());
    const detected = dialog()!.querySelector(".import-advanced__detected")!;
    expect([...detected.querySelectorAll(".ui-badge")].map((b) => b.textContent)).toEqual([
      "1 image column",
      "2 item specifics",
      "Low-confidence",
    ]);
    expect(text()).toContain("Sample rows (first 3)");
    expect([...dialog()!.querySelectorAll(".import-advanced__sample")].map((l) => l.textContent)).toEqual([
      "Item ID: 101 · Title: Phone case · Price: 9.99 · Quantity: 3",
      "Item ID: 102 · Title: Cable · Quantity: 1",
    ]);
  });

  it.each([
    ["one row", 1, "Import 1 listing", "1 row detected"],
    ["many rows", 240, "Import 240 listings", "240 rows detected"],
  ])("footer for %s", async (_name, rowCount, label, rows) => {
    await show(draft({ rowCount }));
    expect(importButton().textContent).toBe(label);
    expect(dialog()!.querySelector(".import-dialog__rows")?.textContent).toBe(rows);
  });

  it.each([
    ["auto-mapped", true, "87% confidence"],
    ["not auto-mapped", false, null],
  ])("confidence in the footer when %s", async (_name, autoMapped, shown) => {
    await show(draft({ autoMapped }));
    const confidence = dialog()!.querySelector(".import-dialog__confidence");
    expect(confidence?.textContent ?? null).toBe(shown);
  });

  it.each([
    ["without notes", [], "12 listings imported · 1 row skipped"],
    ["with notes", ["Row 4: price unreadable", "Row 9: repeated item ID"], "12 listings imported · 1 row skipped · 2 notes"],
  ])("a committed import %s says so, closes the draft and shows the inventory", async (_name, warnings, message) => {
    const bridge = await show(
      draft(),
      bridgeWith(() => ({ importId: "imp_1", imported: 12, skipped: 1, columns: 6, warnings })),
    );
    await press(importButton());
    expect(toastTexts()).toEqual([["success", message]]);
    expect(useUI.getState().importDraft).toBeNull();
    expect(useUI.getState().route).toBe("inventory");
    expect(dialog()).toBeNull();
    // Committing closes the draft in the host by itself.
    expect(bridge.calls(CLOSE)).toEqual([]);
  });

  it("a failed commit keeps the dialog and the choices and says why", async () => {
    const bridge = await show(
      draft(),
      bridgeWith(() => Promise.reject(new Error("This import was closed. Choose the file again."))),
    );
    await press(advancedToggle());
    await choose(advancedSelect("description"), "");
    await press(importButton());
    expect(toastTexts()).toEqual([["error", "This import was closed. Choose the file again."]]);
    expect(useUI.getState().importDraft?.draftId).toBe("draft_1");
    expect(useUI.getState().route).toBe("imports");
    expect(selectedText(advancedSelect("description"))).toBe("Not mapped");
    expect(importButton().disabled).toBe(false);
    expect(bridge.calls(CLOSE)).toEqual([]);
  });

  it("cannot commit twice or cancel while the commit runs", async () => {
    let answer: (value: unknown) => void = () => {};
    const bridge = await show(draft(), bridgeWith(() => new Promise((resolve) => (answer = resolve))));
    await press(importButton());
    expect(importButton().disabled).toBe(true);
    await press(importButton());
    expect(bridge.calls(COMMIT)).toHaveLength(1);
    expect(byText("Cancel")!.disabled).toBe(true);
    await act(async () => answer({ importId: "imp_1", imported: 12, skipped: 0, columns: 6, warnings: [] }));
    expect(useUI.getState().importDraft).toBeNull();
  });

  it.each([
    ["Cancel", () => press(byText("Cancel"))],
    ["the close button", () => press(byName("Close"))],
    [
      "Escape",
      () => act(async () => void dialog()!.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true }))),
    ],
  ])("%s closes the draft here and in the host", async (_name, close) => {
    const bridge = await show(draft());
    await close();
    expect(useUI.getState().importDraft).toBeNull();
    expect(bridge.calls(CLOSE)).toEqual([{ draftId: "draft_1" }]);
    expect(bridge.calls(COMMIT)).toEqual([]);
    expect(useUI.getState().route).toBe("imports");
  });

  it("a host that cannot close the draft is reported, and the dialog is gone all the same", async () => {
    const bridge = installBridge({ [CLOSE]: () => Promise.reject(new Error("The store is busy.")) });
    await show(draft(), bridge);
    await press(byText("Cancel"));
    await vi.waitFor(() => expect(toastTexts()).toEqual([["error", "The store is busy."]]));
    expect(dialog()).toBeNull();
  });

  it("forgets the choices with the draft; the advanced panel stays as the user left it", async () => {
    await show(draft({ autoMapped: false }));
    await chooseCore("title", "Change Title", "");
    await press(byText("Cancel"));

    await act(async () => useUI.getState().openImportDraft(draft({ draftId: "draft_2" })));
    expect(coreColumn("title")).toBe("Title");
    expect(advancedToggle().getAttribute("aria-expanded")).toBe("true");

    await press(advancedToggle());
    await press(byText("Cancel"));
    await act(async () => useUI.getState().openImportDraft(draft({ draftId: "draft_3" })));
    expect(advancedToggle().getAttribute("aria-expanded")).toBe("false");
  });
});
