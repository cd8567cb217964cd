import { MotionGlobalConfig } from "motion/react";
import { act } from "react";
import { describe, expect, it, vi } from "vitest";
import { installBridge, mount, resetStores, type Mounted } from "../test-support/app-harness";
import { useUI } from "../state/ui-state";
import { InventoryView } from "./inventory-view";
import { inventoryResult, numberedRows } from "../test-support/row-fixtures";

let view: Mounted | undefined;
const QUERY = "plugin:store|queryInventory";

function hostAnswering(result: () => unknown) {
  return installBridge({
    [QUERY]: result,
    "plugin:store|inventoryRows": () => ({ from: 0, to: 0, count: 0, rows: [] }),
  });
}

// Which of the screen's parts are drawn, by their own markers.
const shown = () => ({
  filters: document.querySelector(".filter-bar") !== null,
  selectionHeader: document.querySelector(".selection-header") !== null,
  selectionBar: document.querySelector(".selection-bar") !== null,
  table: document.querySelector(".inventory-table") !== null,
  cards: document.querySelector(".card-grid") !== null,
  nothingMatches: document.body.textContent?.includes("Nothing matches your filters") ?? false,
});

describe("InventoryView", () => {
  it.each([
    ["the table", "table", [], 3, 3, { filters: true, table: true, cards: false, nothingMatches: false }],
    ["the cards", "grid", [], 3, 3, { filters: true, table: false, cards: true, nothingMatches: false }],
    ["nothing that matches", "table", [], 0, 3, { table: false, cards: false, nothingMatches: true }],
    ["the selection header and bar", "table", ["r0"], 3, 3, { filters: false, selectionHeader: true, selectionBar: true }],
  ] as const)("shows %s", async (_name, mode, selected, count, total, expected) => {
    resetStores();
    useUI.getState().setViewMode(mode);
    useUI.getState().setSelected(selected);
    hostAnswering(() => inventoryResult(count, numberedRows(0, count), { total }));
    view = await mount(<InventoryView />);
    await vi.waitFor(() => expect(shown()).toMatchObject(expected));
  });

  it("lets the selection bar leave with its last count while the filters come back", async () => {
    resetStores();
    useUI.getState().setSelected(["r0"]);
    hostAnswering(() => inventoryResult(3, numberedRows(0, 3)));
    view = await mount(<InventoryView />);
    await vi.waitFor(() => expect(shown()).toMatchObject({ selectionBar: true }));
    // The leaving animation runs only while animations are on. happy-dom never finishes it, and
    // its cancel on unmount rejects a promise nobody holds, so cancelling is left out here.
    MotionGlobalConfig.skipAnimations = false;
    const cancel = vi.spyOn(Animation.prototype, "cancel").mockImplementation(() => {});
    try {
      await act(async () => useUI.getState().clearSelection());
      expect(shown()).toMatchObject({ filters: true, selectionHeader: false, selectionBar: true });
      expect(document.querySelector(".selection-bar__count")?.textContent).toBe("1 listing selected");
      view.unmount();
      view = undefined;
      // Motion stops the animation on its next frame.
      await new Promise((frame) => setTimeout(frame, 50));
    } finally {
      MotionGlobalConfig.skipAnimations = true;
      cancel.mockRestore();
    }
  });

  it("says why when the store cannot answer", async () => {
    resetStores();
    hostAnswering(() => Promise.reject("The inventory query's \"filters.statuses\" must be a list of texts."));
    view = await mount(<InventoryView />);
    await vi.waitFor(() =>
      expect(view?.container.querySelector("[role=alert]")?.textContent).toBe(
        "The inventory query's \"filters.statuses\" must be a list of texts.",
      ),
    );
  });
});
