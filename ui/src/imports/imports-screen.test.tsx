import { act } from "react";
import { describe, expect, it, vi } from "vitest";
import type { ImportCard, ImportsView } from "../api/store-views";
import { installBridge, mount, resetStores, toastTexts, type Mounted } from "../test-support/app-harness";
import { useUI } from "../state/ui-state";
import { ImportsScreen } from "./imports-screen";

const IMPORTS = "plugin:store|imports";
const IMPORT_FILE = "plugin:store|importFile";

let view: Mounted | undefined;
const minutesAgo = (minutes: number) => new Date(Date.now() - minutes * 60_000).toISOString();

function record(fields: Partial<ImportCard> = {}): ImportCard {
  return {
    id: "imp_1",
    fileName: "seller-hub.csv",
    format: "csv",
    createdAt: minutesAgo(5),
    status: "completed",
    workspace: "real",
    formatBadge: "CSV",
    totalRows: 1234,
    importedCount: 1228,
    alreadyHere: 0,
    skipped: 4,
    malformed: 2,
    flagged: 6,
    alreadyImported: false,
    detailText: "1234 rows · 1228 imported · auto-mapped",
    badges: [{ text: "6 flagged", tone: "warning" }],
    warnings: [],
    moreWarningsText: null,
    columnCount: 0,
    columns: [],
    moreColumnsText: null,
    canOpenInventory: true,
    footerText: "Your inventory, saved on this computer",
    footerTone: "success",
    ...fields,
  };
}

function importsView(records: ImportCard[], fields: Partial<ImportsView> = {}): ImportsView {
  return { workspace: "real", isSample: false, count: records.length, subtitle: "", records, recent: [], ...fields };
}

const draftAnswer = {
  kind: "draft",
  draftId: "draft_7",
  fileName: "march.xlsx",
  columns: ["Item number", "Title"],
  rowCount: 40,
  sampleRows: [["1", "A"]],
  proposal: { mapping: { itemId: "Item number", title: "Title" }, confidence: 0.8, autoMapped: true, detail: { matched: [], unmatched: [], itemSpecsDetected: 0 } },
};

async function show(shown: ImportsView, importFile: (args: unknown) => unknown = () => ({ kind: "cancelled" }), workspace: "real" | "demo" = "real") {
  resetStores({ workspace });
  useUI.getState().setRoute("imports");
  const bridge = installBridge({ [IMPORTS]: () => shown, [IMPORT_FILE]: importFile });
  view = await mount(<ImportsScreen />);
  await vi.waitFor(() => expect(view?.container.querySelector(".page")).not.toBeNull());
  return bridge;
}

const root = () => view!.container;
const importButton = () =>
  [...root().querySelectorAll("button")].find((b) => b.textContent === "Import listing file" || b.textContent === "Parsing…")!;
const card = (index = 0) => root().querySelectorAll(".import-card")[index]!;
const summary = (index = 0) => card(index).querySelector<HTMLButtonElement>(".import-card__summary")!;

async function press(element: Element | undefined) {
  if (!element) throw new Error("nothing to press");
  await act(async () => (element as HTMLElement).click());
}

describe("Imports screen, empty", () => {
  it.each([
    [
      "the real workspace",
      false,
      "Every spreadsheet you bring into Ozlyn is listed here with its mapping and a full audit of what was skipped or flagged.",
    ],
    [
      "the sample workspace",
      true,
      "You are using disposable sample listings. Import a file here to try the full flow, or exit to work on your inventory.",
    ],
  ])("in %s explains the screen and offers the import", async (_name, isSample, description) => {
    await show(importsView([], { isSample }));
    expect(root().querySelector(".empty-state__title")?.textContent).toBe("Every file gets a receipt");
    expect(root().querySelector(".empty-state__description")?.textContent).toBe(description);
    expect(
      [...root().querySelectorAll(".empty-state__step")].map((step) =>
        [...step.querySelectorAll("span")].slice(1).map((part) => part.textContent),
      ),
    ).toEqual([
      ["Drop the export", "CSV, TSV, or XLSX from Seller Hub."],
      ["Confirm mapping", "Ozlyn proposes columns; you approve."],
      ["Audit everything", "Rows, warnings, and skips stay visible."],
    ]);
    expect(importButton().classList.contains("ui-button--primary")).toBe(true);
    expect(root().querySelector(".import-card")).toBeNull();
  });
});

describe("Imports screen, with records", () => {
  it("titles the page with the store's subtitle and shows one card per record in order", async () => {
    await show(
      importsView([record(), record({ id: "imp_0", fileName: "older.tsv", formatBadge: "TSV" })], {
        subtitle: "2 imports · your inventory",
      }),
    );
    expect(root().querySelector("h1")?.textContent).toBe("Imports");
    expect(root().querySelector(".page__description")?.textContent).toBe("2 imports · your inventory");
    expect([...root().querySelectorAll(".import-card__name")].map((n) => n.textContent)).toEqual(["seller-hub.csv", "older.tsv"]);
    expect(root().querySelector(".page__actions button")?.textContent).toBe("Import listing file");
  });

  it("a collapsed card shows the file, its format, when and what, and its badges in order", async () => {
    await show(
      importsView([
        record({
          badges: [
            { text: "Clean", tone: "success" },
            { text: "3 flagged", tone: "danger" },
            { text: "DEMO", tone: "neutral" },
          ],
        }),
      ]),
    );
    expect(summary().getAttribute("aria-expanded")).toBe("false");
    expect(card().querySelector(".import-card__body")).toBeNull();
    expect(card().querySelector(".ui-badge--outline")?.textContent).toBe("CSV");
    expect(card().querySelector(".import-card__detail")?.textContent).toBe("5m ago · 1234 rows · 1228 imported · auto-mapped");
    const badges = [...card().querySelectorAll(".import-card__badges .ui-badge")];
    expect(badges.map((b) => [b.textContent, b.className.replace("ui-badge ", "")])).toEqual([
      ["Clean", "ui-badge--success"],
      ["3 flagged", "ui-badge--danger"],
      ["DEMO", "ui-badge--neutral"],
    ]);
    expect(badges[0]!.querySelector("svg")).not.toBeNull();
  });

  it("an unreadable time leaves only the store's detail line", async () => {
    await show(importsView([record({ createdAt: "not a time" })]));
    expect(card().querySelector(".import-card__detail")?.textContent).toBe("1234 rows · 1228 imported · auto-mapped");
  });

  it("expands to the figures, warnings, columns and footer, and collapses again", async () => {
    const warnings = ["Row 2: price unreadable", "Row 3", "Row 4", "Row 5", "Row 6", "Row 7"];
    const columns = Array.from({ length: 14 }, (_, i) => `Col ${i + 1}`);
    await show(
      importsView([
        record({ warnings, moreWarningsText: "…3 more", columnCount: 20, columns, moreColumnsText: "+6" }),
      ]),
    );
    await press(summary());
    expect(summary().getAttribute("aria-expanded")).toBe("true");
    const body = card().querySelector(".import-card__body")!;
    expect(summary().getAttribute("aria-controls")).toBe(body.id);
    expect([...body.querySelectorAll(".import-card__figure")].map((f) => [f.querySelector("dt")?.textContent, f.querySelector("dd")?.textContent])).toEqual([
      ["Rows", (1234).toLocaleString()],
      ["Imported", (1228).toLocaleString()],
      ["Already here", "0"],
      ["Skipped", "4"],
      ["Malformed", "2"],
    ]);
    expect(body.textContent).toContain("Warnings");
    expect([...body.querySelectorAll(".import-card__warning")].map((w) => w.textContent)).toEqual(warnings);
    expect(body.querySelector(".import-card__more")?.textContent).toBe("…3 more");
    expect(body.textContent).toContain("Columns (20)");
    const chips = [...body.querySelectorAll(".import-card__chip")];
    expect(chips.map((c) => c.textContent)).toEqual([...columns, "+6"]);
    expect(chips.at(-1)!.classList.contains("import-card__chip--more")).toBe(true);
    expect(body.querySelector(".import-card__id")?.textContent).toBe("imp_1");
    const where = body.querySelector(".import-card__where")!;
    expect([where.textContent, where.getAttribute("data-tone")]).toEqual(["Your inventory, saved on this computer", "success"]);

    await press(summary());
    expect(card().querySelector(".import-card__body")).toBeNull();
  });

  it("leaves out the warnings and columns a record does not have", async () => {
    await show(importsView([record()]));
    await press(summary());
    const body = card().querySelector(".import-card__body")!;
    expect(body.textContent).not.toContain("Warnings");
    expect(body.textContent).not.toContain("Columns (");
    expect(body.querySelector(".import-card__more, .import-card__chip")).toBeNull();
  });

  it.each([
    ["with imported listings", true, true],
    ["with nothing imported", false, false],
  ])("a record %s offers Open in inventory accordingly", async (_name, canOpenInventory, offered) => {
    await show(
      importsView([
        record({ canOpenInventory, workspace: "demo", footerText: "Sample data, not saved", footerTone: "warning" }),
      ]),
    );
    await press(summary());
    const open = [...card().querySelectorAll("button")].find((b) => b.textContent === "Open in inventory");
    expect(open !== undefined).toBe(offered);
    expect(card().querySelector(".import-card__where")?.getAttribute("data-tone")).toBe("warning");
    if (open) {
      await press(open);
      expect(useUI.getState().route).toBe("inventory");
    }
  });

  it("asks the store again when the imports change, not for other changes", async () => {
    const bridge = await show(importsView([record()]));
    await act(async () => bridge.raise("ozlyn:store-changed", { version: 2, slices: ["listings"] }));
    expect(bridge.calls(IMPORTS)).toHaveLength(1);
    await act(async () => bridge.raise("ozlyn:store-changed", { version: 3, slices: ["imports"] }));
    expect(bridge.calls(IMPORTS)).toHaveLength(2);
  });

  it("says why when the store cannot list the imports", async () => {
    resetStores();
    installBridge({ [IMPORTS]: () => Promise.reject(new Error("The store is not ready.")) });
    view = await mount(<ImportsScreen />);
    await vi.waitFor(() => expect(root().querySelector("[role=alert]")?.textContent).toBe("The store is not ready."));
    expect(importButton()).toBeDefined();
  });
});

describe("Import listing file", () => {
  it("reads Parsing… and ignores presses while the file is read; a closed dialog ends quietly", async () => {
    let answer: (value: unknown) => void = () => {};
    const bridge = await show(importsView([record()]), () => new Promise((resolve) => (answer = resolve)));
    await press(importButton());
    expect([importButton().textContent, importButton().disabled]).toEqual(["Parsing…", true]);
    await act(async () => importButton().dispatchEvent(new MouseEvent("click", { bubbles: true })));
    expect(bridge.calls(IMPORT_FILE)).toHaveLength(1);

    await act(async () => answer({ kind: "cancelled" }));
    expect([importButton().textContent, importButton().disabled]).toEqual(["Import listing file", false]);
    expect(useUI.getState().importDraft).toBeNull();
    expect(toastTexts()).toEqual([]);
  });

  it.each([
    ["the real workspace stays on Imports", "real" as const, "imports"],
    ["the sample workspace switches to the inventory", "demo" as const, "inventory"],
  ])("a read file opens the confirmation dialog: %s", async (_name, workspace, route) => {
    const bridge = await show(importsView([]), () => draftAnswer, workspace);
    await press(importButton());
    expect(bridge.calls(IMPORT_FILE)).toEqual([new Uint8Array(0)]);
    expect(useUI.getState().importDraft).toEqual({
      draftId: "draft_7",
      fileName: "march.xlsx",
      table: { columns: ["Item number", "Title"], rowCount: 40, sampleRows: [["1", "A"]] },
      proposal: draftAnswer.proposal,
    });
    expect(toastTexts()).toEqual([["success", "march.xlsx is ready. Review the columns before importing."]]);
    expect(useUI.getState().route).toBe(route);
    expect(bridge.calls("plugin:store|commitImport")).toEqual([]);
  });

  it("a file that cannot be read is an error toast and the button is ready again", async () => {
    await show(importsView([]), () => Promise.reject(new Error("The file has no header row.")));
    await press(importButton());
    expect(toastTexts()).toEqual([["error", "The file has no header row."]]);
    expect(useUI.getState().importDraft).toBeNull();
    expect(importButton().disabled).toBe(false);
  });
});
