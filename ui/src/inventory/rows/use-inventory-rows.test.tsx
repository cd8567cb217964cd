import { act, useEffect } from "react";
import { beforeEach, describe, expect, it } from "vitest";
import type { InventoryQuery } from "../../api/store-inventory";
import { installBridge, mount, resetStores, type FakeBridge, type Mounted } from "../../test-support/app-harness";
import { useUI } from "../../state/ui-state";
import { inventoryResult, numberedRows } from "../../test-support/row-fixtures";
import { useInventoryRows } from "./use-inventory-rows";

let view: Mounted | undefined;
let bridge: FakeBridge;
let answers: number;

function Probe() {
  const source = useInventoryRows();
  useEffect(() => source.ensureRange(0, 150), [source]);
  return (
    <p>
      {source.state} {source.count} {source.rowAt(0)?.effective.title ?? "-"} {source.rowAt(120)?.effective.title ?? "-"}
    </p>
  );
}
const shown = () => view?.container.querySelector("p")?.textContent;
const queries = () => bridge.calls("plugin:store|queryInventory").map((a) => (a as { query: InventoryQuery }).query);

beforeEach(() => {
  resetStores();
  answers = 0;
  bridge = installBridge({
    "plugin:store|queryInventory": () => {
      answers++;
      return inventoryResult(200, numberedRows(0, 100, `a${answers}-`));
    },
    "plugin:store|inventoryRows": (args) => {
      const { from, to } = args as { from: number; to: number };
      return { from, to, count: 200, rows: numberedRows(from, to, `a${answers}-`) };
    },
  });
});
describe("useInventoryRows", () => {
  it("asks with the interface's search, filters and order, then draws the pages as they arrive", async () => {
    useUI.getState().setSearch("case");
    useUI.getState().setFilters({ hasChanges: "yes" });
    useUI.getState().setSort("price", "asc");
    view = await mount(<Probe />);
    expect(queries()).toEqual([
      { search: "case", filters: { ...useUI.getState().filters }, sort: { key: "price", direction: "asc" } },
    ]);
    expect(shown()).toBe("ready 200 a1-0 a1-120");
  });

  it.each([
    { name: "search text", change: () => useUI.getState().setSearch("iphone"), asks: 2 },
    { name: "filters", change: () => useUI.getState().setFilters({ statuses: ["sold"] }), asks: 2 },
    { name: "order", change: () => useUI.getState().setSort("title", "asc"), asks: 2 },
    { name: "selection (not part of the query)", change: () => useUI.getState().setSelected(["r1"]), asks: 1 },
  ])("asks again after a change of the $name", async ({ change, asks }) => {
    view = await mount(<Probe />);
    await act(async () => change());
    expect(queries()).toHaveLength(asks);
  });

  it.each([
    { slices: ["listings"], asks: 2 },
    { slices: ["changes"], asks: 2 },
    { slices: ["all"], asks: 2 },
    { slices: ["templates", "history"], asks: 1 },
  ])("after a store change of $slices asks $asks time(s) in all", async ({ slices, asks }) => {
    view = await mount(<Probe />);
    await act(async () => bridge.raise("ozlyn:store-changed", { version: 2, slices }));
    expect(queries()).toHaveLength(asks);
    expect(shown()).toBe(`ready 200 a${asks}-0 a${asks}-120`);
  });

  it("stops listening once unmounted", async () => {
    view = await mount(<Probe />);
    view.unmount();
    view = undefined;
    bridge.raise("ozlyn:store-changed", { version: 2, slices: ["listings"] });
    expect(queries()).toHaveLength(1);
  });
});
