import { act } from "react";
import { describe, expect, it } from "vitest";
import type { ImportOutcome } from "../api/store-types";
import { useUI, type Route } from "../state/ui-state";
import { HeaderBar } from "./header-bar";
import { runHeaderImport } from "./header-import";
import {
  buttonNamed,
  click,
  hasButtonNamed,
  installBridge,
  mount,
  resetStores,
  toastTexts,
  type Mounted,
} from "../test-support/app-harness";

let view: Mounted | undefined;
const IMPORT = "plugin:store|importWithProgress";
const ok = () => ({ ok: true });

const draft = {
  draftId: "d1",
  fileName: "odd.csv",
  columns: ["Name", "Cost"],
  rowCount: 2,
  sampleRows: [["A", "1"]],
  proposal: { mapping: {}, confidence: 0.2, autoMapped: false, detail: { matched: [], unmatched: ["Name"], itemSpecsDetected: 0 } },
};

describe("HeaderBar title", () => {
  it.each<[Route, string]>([
    ["inventory", "Listings"],
    ["imports", "Imports"],
    ["review", "Export"],
    ["settings", "Settings"],
  ])("route %s is titled %s", async (route, title) => {
    resetStores();
    useUI.getState().setRoute(route);
    installBridge({});
    view = await mount(<HeaderBar />);
    expect(view.container.querySelector("h1")?.textContent).toBe(title);
  });
});

describe("HeaderBar sample workspace controls", () => {
  it("are absent in the real workspace", async () => {
    resetStores({ workspace: "real" });
    installBridge({});
    view = await mount(<HeaderBar />);
    expect(view.container.textContent).not.toContain("Sample data");
    expect(hasButtonNamed(view.container, "Reset")).toBe(false);
    expect(hasButtonNamed(view.container, "Exit")).toBe(false);
  });

  it("name the sample data and reset or leave it", async () => {
    resetStores({ workspace: "demo" });
    const bridge = installBridge({ "plugin:store|resetDemo": ok, "plugin:store|exitDemo": ok });
    view = await mount(<HeaderBar />);
    const badge = view.container.querySelector("[aria-label='Using disposable sample listings']");
    expect(badge?.textContent).toBe("Sample data");
    expect(buttonNamed(view.container, "Reset").title).toBe("Restore the original sample listings");
    expect(buttonNamed(view.container, "Exit").title).toBe("Return to your listings");

    await click(buttonNamed(view.container, "Reset"));
    expect(bridge.calls("plugin:store|resetDemo")).toHaveLength(1);
    await click(buttonNamed(view.container, "Exit"));
    expect(bridge.calls("plugin:store|exitDemo")).toHaveLength(1);
    expect(toastTexts()).toEqual([]);
  });

  it.each([
    ["Reset", "plugin:store|resetDemo"],
    ["Exit", "plugin:store|exitDemo"],
  ])("%s that fails says so in an error toast", async (button, cmd) => {
    resetStores({ workspace: "demo" });
    installBridge({
      [cmd]: () => {
        throw new Error("The sample workspace could not be restored.");
      },
    });
    view = await mount(<HeaderBar />);
    await click(buttonNamed(view.container, button));
    expect(toastTexts()).toEqual([["error", "The sample workspace could not be restored."]]);
  });
});

describe("HeaderBar pending changes", () => {
  it.each([
    ["none", 0, null],
    ["one", 1, "1 pending"],
    ["many", 42, "42 pending"],
  ])("with %s staged", async (_name, changes, text) => {
    resetStores({ changes });
    installBridge({});
    view = await mount(<HeaderBar />);
    expect(view.container.querySelector(".header-bar__pending-text")?.textContent ?? null).toBe(text);
    expect(hasButtonNamed(view.container, "Review")).toBe(changes > 0);
  });

  it("Review goes to the changes screen", async () => {
    resetStores({ changes: 3 });
    useUI.getState().openListing("l1");
    installBridge({});
    view = await mount(<HeaderBar />);
    await click(buttonNamed(view.container, "Review"));
    expect(useUI.getState().route).toBe("changes");
    expect(useUI.getState().activeListingId).toBeNull();
  });
});

describe("HeaderBar openers", () => {
  it("the search button opens the command palette and Shortcuts the reference", async () => {
    resetStores();
    installBridge({});
    view = await mount(<HeaderBar />);
    const search = [...view.container.querySelectorAll("button")].find((b) =>
      b.textContent?.includes("Search listings, commands…"),
    );
    expect(search?.textContent).toContain("Ctrl K");
    await click(search!);
    expect(useUI.getState().commandOpen).toBe(true);
    expect(useUI.getState().shortcutsOpen).toBe(false);
    await click(buttonNamed(view.container, "Shortcuts"));
    expect(useUI.getState().shortcutsOpen).toBe(true);
  });
});

describe("HeaderBar Import", () => {
  it("says it is importing and ignores clicks until the import ends", async () => {
    resetStores();
    let finish: (outcome: ImportOutcome) => void = () => {};
    const bridge = installBridge({ [IMPORT]: () => new Promise((resolve) => (finish = resolve)) });
    view = await mount(<HeaderBar />);
    const button = buttonNamed(view.container, "Import");

    await click(button);
    expect(button.textContent).toBe("Importing…");
    expect(button.getAttribute("aria-busy")).toBe("true");
    await click(button);
    await act(async () => void (await runHeaderImport()));
    expect(bridge.calls(IMPORT)).toHaveLength(1);

    await act(async () => finish({ kind: "complete", fileName: "a.csv", listings: 3, columns: 9, warnings: [], skipped: 0 }));
    expect(button.textContent).toBe("Import");
    await click(button);
    expect(bridge.calls(IMPORT)).toHaveLength(2);
    await act(async () => finish({ kind: "error", fileName: "b.csv", error: "The file has no rows." }));
    expect(button.textContent).toBe("Import");
  });

  it.each<[string, () => unknown, [string, string][], boolean]>([
    [
      "a complete import toasts its counts",
      () => ({ kind: "complete", fileName: "a.csv", listings: 1200, columns: 14, warnings: [], skipped: 0 }),
      [["success", "1200 listings imported · 14 columns recognized"]],
      false,
    ],
    ["a closed file dialog says nothing", () => ({ kind: "cancelled" }), [], false],
    ["an unrecognised layout opens the mapping dialog", () => ({ kind: "needsMapping", ...draft }), [], true],
    [
      "a failed import toasts its error",
      () => ({ kind: "error", fileName: "a.csv", error: "The file has no rows." }),
      [["error", "The file has no rows."]],
      false,
    ],
    [
      "a rejected call toasts it in plain words",
      () => Promise.reject("invoke failed: ipc closed"),
      [["error", "Ozlyn couldn’t complete that action. Please try again."]],
      false,
    ],
  ])("%s", async (_name, answer, toasts, drafted) => {
    resetStores();
    useUI.getState().setRoute("history");
    const bridge = installBridge({ [IMPORT]: answer });
    view = await mount(<HeaderBar />);
    await click(buttonNamed(view.container, "Import"));

    expect(bridge.calls(IMPORT)).toHaveLength(1);
    expect(toastTexts()).toEqual(toasts);
    const state = useUI.getState();
    expect(state.importDraft?.draftId ?? null).toBe(drafted ? "d1" : null);
    expect(state.importDraft?.table ?? null).toEqual(drafted ? { columns: ["Name", "Cost"], rowCount: 2, sampleRows: [["A", "1"]] } : null);
    expect(state.route).toBe(drafted ? "inventory" : "history");
    expect(buttonNamed(view.container, "Import").textContent).toBe("Import");
  });
});
