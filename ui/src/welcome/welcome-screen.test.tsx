import { act } from "react";
import { createRoot, type Root } from "react-dom/client";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { ImportsView } from "../api/store-views";
import { useToasts } from "../kit/toasts";
import { useApp } from "../state/app-store";
import { useUI } from "../state/ui-state";
import { installTestBridge, type TestBridge } from "../test-support/welcome-bridge";
import { WelcomeScreen } from "./welcome-screen";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const IMPORT = "plugin:store|importWithProgress";
const IMPORTS_VIEW = "plugin:store|imports";
const ENTER_DEMO = "plugin:store|enterDemo";

const initialUi = useUI.getState();

function importsView(recent: ImportsView["recent"] = []): ImportsView {
  return { workspace: "real", isSample: false, count: recent.length, subtitle: "", records: [], recent };
}

function recentImport(n: number): ImportsView["recent"][number] {
  return {
    id: `imp_${n}`,
    fileName: `export-${n}.csv`,
    importedCount: n * 10,
    createdAt: "2026-03-05T12:00:00.000Z",
    countText: `${n * 10} listings`,
  };
}

const completeImport = (warnings: string[], skipped: number) => ({
  kind: "complete",
  fileName: "seller-hub.csv",
  listings: 12,
  columns: 9,
  warnings,
  skipped,
});

const draft = {
  draftId: "draft_1",
  fileName: "odd-columns.csv",
  columns: ["Number", "Name"],
  rowCount: 2,
  sampleRows: [
    ["1", "A"],
    ["2", "B"],
  ],
  proposal: {
    mapping: {},
    confidence: 0.2,
    autoMapped: false,
    detail: { matched: [], unmatched: ["Number", "Name"], itemSpecsDetected: 0 },
  },
};

describe("WelcomeScreen", () => {
  let container: HTMLDivElement;
  let root: Root;
  let bridge: TestBridge;

  const text = () => container.textContent ?? "";
  const button = (label: string) =>
    Array.from(container.querySelectorAll("button")).find((b) => b.textContent === label);
  const toasts = () => useToasts.getState().toasts.map(({ kind, text }) => ({ kind, text }));

  async function render() {
    await act(async () => root.render(<WelcomeScreen />));
  }

  async function dropFile(name: string, bytes: number[] = [1, 2, 3]) {
    const event = new Event("drop", { bubbles: true, cancelable: true });
    Object.defineProperty(event, "dataTransfer", { value: { files: [new File([new Uint8Array(bytes)], name)] } });
    await act(async () => {
      container.querySelector(".drop-zone")!.dispatchEvent(event);
    });
    // The file is read, then the import answers; both settle within a few turns.
    await act(async () => {
      await new Promise((resolve) => setTimeout(resolve, 0));
    });
  }

  async function click(label: string) {
    const target = button(label);
    if (!target) throw new Error(`no button "${label}" in: ${text()}`);
    await act(async () => target.click());
  }

  beforeEach(() => {
    useUI.setState(initialUi, true);
    useApp.setState({ version: "0.1.5" });
    // The safety note has its own tests; here it stays away.
    localStorage.setItem("ozlyn.safetyIntro.v1", "1");
    container = document.createElement("div");
    document.body.append(container);
    root = createRoot(container);
    bridge = installTestBridge({ [IMPORTS_VIEW]: () => importsView() });
  });

  afterEach(() => {
    act(() => root.unmount());
    container.remove();
    delete window.__OZLYN__;
    localStorage.clear();
    useToasts.setState({ toasts: [] });
  });

  it("shows the way in with the application version in the footer", async () => {
    await render();
    expect(container.querySelector("h1")?.textContent).toBe("Ozlyn");
    expect(text()).toContain("Bulk-edit eBay listings without fighting spreadsheets.");
    expect(text()).toContain(
      "Import your Seller Hub export, make changes safely, review them, then generate the revision file you upload back to eBay.",
    );
    expect(text()).toContain("Supports Seller Hub CSV and XLSX exports.");
    expect(container.querySelector("footer")?.textContent).toBe("Ozlyn · v0.1.5 · eBay listing manager");
    expect(text()).not.toContain("Recent imports");
  });

  it("opens the drop zone's chooser from the Import listings button", async () => {
    await render();
    const chooser = container.querySelector<HTMLInputElement>("input[type=file]")!;
    const open = vi.spyOn(chooser, "click").mockImplementation(() => {});
    await click("Import listings");
    expect(open).toHaveBeenCalledTimes(1);
  });

  describe("import", () => {
    it("sends the dropped file's name and bytes to the store", async () => {
      bridge = installTestBridge({ [IMPORTS_VIEW]: () => importsView(), [IMPORT]: () => completeImport([], 0) });
      await render();
      await dropFile("my export #2.csv", [9, 8, 7]);
      const [call] = bridge.calls(IMPORT);
      expect(Array.from(call.args as Uint8Array)).toEqual([9, 8, 7]);
      expect(call.headers).toEqual({ "Ozlyn-File-Name": "my%20export%20%232.csv" });
    });

    it("clears the import progress left from before while the import starts", async () => {
      let finish: (value: unknown) => void = () => {};
      bridge = installTestBridge({
        [IMPORTS_VIEW]: () => importsView(),
        [IMPORT]: () => new Promise((resolve) => (finish = resolve)),
      });
      useUI.getState().setImportProgress({ fileName: "old.csv", stage: "committing", error: "it broke" });
      await render();
      await dropFile("new.csv");
      expect(useUI.getState().importProgress).toEqual({ active: false, fileName: "", stage: "parsing", error: null });
      await act(async () => finish(completeImport([], 0)));
      expect(text()).toContain("Import complete");
    });

    it.each([
      { label: "no warnings and no skipped rows", warnings: [], skipped: 0, shown: [], hidden: ["warning", "skipped"] },
      {
        label: "one warning and one skipped row",
        warnings: ["Row 4 has no price"],
        skipped: 1,
        shown: ["1 warning", "Row 4 has no price", "1 row skipped"],
        hidden: ["warnings", "rows skipped"],
      },
      {
        label: "three warnings and four skipped rows",
        warnings: ["Row 4 has no price", "Row 7 has no title", "Row 9 has no quantity"],
        skipped: 4,
        shown: ["3 warnings", "Row 4 has no price", "4 rows skipped"],
        hidden: ["Row 7 has no title", "Row 9 has no quantity"],
      },
    ])("shows the result card after a completed import with $label", async ({ warnings, skipped, shown, hidden }) => {
      bridge = installTestBridge({ [IMPORTS_VIEW]: () => importsView(), [IMPORT]: () => completeImport(warnings, skipped) });
      await render();
      await dropFile("seller-hub.csv");
      for (const expected of [
        "Import complete",
        "Your listings are staged locally and ready to review.",
        "seller-hub.csv",
        "12listings imported",
        "9columns recognized",
        ...shown,
      ]) {
        expect(text()).toContain(expected);
      }
      for (const absent of hidden) expect(text()).not.toContain(absent);
      expect(container.querySelector(".drop-zone")).toBeNull();
      expect(button("View Listings")).toBeDefined();
      expect(button("Try Demo")).toBeDefined();
    });

    it("View Listings goes to the listings, hides the result and clears the import progress", async () => {
      bridge = installTestBridge({ [IMPORTS_VIEW]: () => importsView(), [IMPORT]: () => completeImport([], 0) });
      useUI.getState().setRoute("history");
      await render();
      await dropFile("seller-hub.csv");
      useUI.getState().setImportProgress({ fileName: "seller-hub.csv", stage: "committing" });
      await click("View Listings");
      expect(useUI.getState().route).toBe("inventory");
      expect(useUI.getState().importProgress).toEqual({ active: false, fileName: "", stage: "parsing", error: null });
      expect(text()).not.toContain("Import complete");
      expect(container.querySelector(".drop-zone")).not.toBeNull();
    });

    it("Try Demo on the result card enters the sample workspace", async () => {
      bridge = installTestBridge({
        [IMPORTS_VIEW]: () => importsView(),
        [IMPORT]: () => completeImport([], 0),
        [ENTER_DEMO]: () => ({ ok: true }),
      });
      await render();
      await dropFile("seller-hub.csv");
      await click("Try Demo");
      expect(bridge.calls(ENTER_DEMO)).toHaveLength(1);
    });

    it("opens the mapping dialog on the listings route when columns need mapping", async () => {
      bridge = installTestBridge({ [IMPORTS_VIEW]: () => importsView(), [IMPORT]: () => ({ kind: "needsMapping", ...draft }) });
      useUI.getState().setRoute("history");
      await render();
      await dropFile("odd-columns.csv");
      const ui = useUI.getState();
      expect(ui.route).toBe("inventory");
      expect(ui.importDraft).toEqual({
        draftId: "draft_1",
        fileName: "odd-columns.csv",
        table: { columns: ["Number", "Name"], rowCount: 2, sampleRows: draft.sampleRows },
        proposal: draft.proposal,
      });
      expect(text()).not.toContain("Import complete");
      expect(toasts()).toEqual([]);
    });

    it.each([
      {
        label: "an error outcome in plain words",
        answer: () => ({ kind: "error", fileName: "empty.csv", error: "The file has no rows." }),
        shown: "The file has no rows.",
      },
      {
        label: "an error outcome through the error wording",
        answer: () => ({ kind: "error", fileName: "bad.csv", error: "Unable to parse row 3" }),
        shown: "That file couldn’t be read. Use a CSV or XLSX export from eBay Seller Hub.",
      },
      {
        label: "a rejected call",
        answer: () => Promise.reject("invoke failed: the store did not answer"),
        shown: "Ozlyn couldn’t complete that action. Please try again.",
      },
    ])("reports $label as an error toast and shows no result", async ({ answer, shown }) => {
      bridge = installTestBridge({ [IMPORTS_VIEW]: () => importsView(), [IMPORT]: answer });
      await render();
      await dropFile("bad.csv");
      expect(toasts()).toEqual([{ kind: "error", text: shown }]);
      expect(text()).not.toContain("Import complete");
      expect(useUI.getState().importDraft).toBeNull();
    });

    it("never sends an unsupported file", async () => {
      bridge = installTestBridge({ [IMPORTS_VIEW]: () => importsView(), [IMPORT]: () => completeImport([], 0) });
      await render();
      await dropFile("notes.txt");
      expect(bridge.calls(IMPORT)).toEqual([]);
      expect(text()).toContain("Unsupported file format. Please use CSV, XLSX, or TSV.");
    });
  });

  describe("progress card", () => {
    it.each([
      ["parsing", "Parsing file", "Reading your Seller Hub export…"],
      ["mapping", "Detecting columns", "Detecting which columns map to which fields…"],
      ["committing", "Importing listings", "Adding to your inventory…"],
    ] as const)("shows the %s stage with its title, line and the file name", async (stage, title, line) => {
      await render();
      await act(async () => useUI.getState().setImportProgress({ active: true, fileName: "big-export.xlsx", stage }));
      expect(container.querySelector("h2")?.textContent).toBe(title);
      expect(text()).toContain(line);
      expect(text()).toContain("big-export.xlsx");
      expect(container.querySelector(".drop-zone")).toBeNull();
    });

    it("gives the column back when the import stops", async () => {
      await render();
      await act(async () => useUI.getState().setImportProgress({ active: true, fileName: "a.csv", stage: "mapping" }));
      await act(async () => useUI.getState().setImportProgress({ active: false }));
      expect(text()).not.toContain("Detecting columns");
      expect(container.querySelector(".drop-zone")).not.toBeNull();
    });
  });

  describe("Explore demo", () => {
    it("enters the sample workspace and shows the listings", async () => {
      bridge = installTestBridge({ [IMPORTS_VIEW]: () => importsView(), [ENTER_DEMO]: () => ({ ok: true }) });
      useUI.getState().setRoute("history");
      await render();
      await click("Explore demo");
      expect(bridge.calls(ENTER_DEMO)).toHaveLength(1);
      expect(useUI.getState().route).toBe("inventory");
    });

    it("reports a failure as an error toast and stays where it was", async () => {
      bridge = installTestBridge({
        [IMPORTS_VIEW]: () => importsView(),
        [ENTER_DEMO]: () => Promise.reject("The sample workspace could not be built."),
      });
      useUI.getState().setRoute("history");
      await render();
      await click("Explore demo");
      expect(toasts()).toEqual([{ kind: "error", text: "The sample workspace could not be built." }]);
      expect(useUI.getState().route).toBe("history");
    });
  });

  describe("recent imports", () => {
    const entries = () =>
      Array.from(container.querySelectorAll<HTMLButtonElement>(".welcome-recent__item")).map((b) => b.textContent);

    it("shows at most four, in stored order, each with its count and local date", async () => {
      bridge = installTestBridge({ [IMPORTS_VIEW]: () => importsView([1, 2, 3, 4, 5].map(recentImport)) });
      await render();
      expect(text()).toContain("Recent imports");
      expect(entries()).toEqual([
        "export-1.csv10 listings · Mar 5, 2026",
        "export-2.csv20 listings · Mar 5, 2026",
        "export-3.csv30 listings · Mar 5, 2026",
        "export-4.csv40 listings · Mar 5, 2026",
      ]);
    });

    it("opens the Imports screen from an entry", async () => {
      bridge = installTestBridge({ [IMPORTS_VIEW]: () => importsView([recentImport(1)]) });
      await render();
      await act(async () => container.querySelector<HTMLButtonElement>(".welcome-recent__item")!.click());
      expect(useUI.getState().route).toBe("imports");
    });

    it.each([
      { slices: ["imports"], asksAgain: true },
      { slices: ["all"], asksAgain: true },
      { slices: ["listings", "history"], asksAgain: false },
    ])("after a store change of $slices asks again: $asksAgain", async ({ slices, asksAgain }) => {
      let recent = [recentImport(1)];
      bridge = installTestBridge({ [IMPORTS_VIEW]: () => importsView(recent) });
      await render();
      recent = [recentImport(2), recentImport(1)];
      await act(async () => bridge.raise("ozlyn:store-changed", { version: 2, slices }));
      expect(bridge.calls(IMPORTS_VIEW)).toHaveLength(asksAgain ? 2 : 1);
      expect(entries()).toHaveLength(asksAgain ? 2 : 1);
    });
  });
});
