import { describe, expect, it, vi } from "vitest";
import { useUI, type Route } from "../state/ui-state";
import { RouteView } from "./route-view";
import { installBridge, mount, resetStores, type Mounted } from "../test-support/app-harness";
import { exportReviewView, noResultRows } from "../test-support/export-fixture";
import { inventoryResult } from "../test-support/row-fixtures";

let view: Mounted | undefined;
describe("RouteView", () => {
  it.each<[Route, string]>([
    ["changes", "Changes"],
    ["history", "History"],
    ["settings", "Settings"],
  ])("route %s shows the page %s and asks the store for nothing", async (route, title) => {
    resetStores();
    useUI.getState().setRoute(route);
    const bridge = installBridge({});
    view = await mount(<RouteView />);
    expect(view.container.querySelector("h1, h2")?.textContent).toBe(title);
    expect(bridge.invoke).not.toHaveBeenCalled();
  });

  it("route review shows the Export screen", async () => {
    resetStores();
    useUI.getState().setRoute("review");
    const bridge = installBridge({
      "plugin:store|exportReview": () => exportReviewView({ hasChanges: false }, []),
      "plugin:store|resultReportRows": () => noResultRows(),
    });
    view = await mount(<RouteView />);
    await vi.waitFor(() => expect(view?.container.querySelector("h2")?.textContent).toBe("Nothing to export yet"));
    expect(bridge.calls("plugin:store|exportReview")).toEqual([{ from: 0, to: 50 }]);
  });

  it("route imports shows the Imports screen", async () => {
    resetStores();
    useUI.getState().setRoute("imports");
    const bridge = installBridge({
      "plugin:store|imports": () => ({ workspace: "real", isSample: false, count: 0, subtitle: "", records: [], recent: [] }),
    });
    view = await mount(<RouteView />);
    await vi.waitFor(() => expect(view?.container.querySelector("h2")?.textContent).toBe("Every file gets a receipt"));
    expect(bridge.calls("plugin:store|imports")).toHaveLength(1);
  });

  it("route inventory shows the inventory", async () => {
    resetStores();
    const bridge = installBridge({ "plugin:store|queryInventory": () => inventoryResult(0, []) });
    view = await mount(<RouteView />);
    await vi.waitFor(() =>
      expect(view?.container.querySelector(".status-bar")?.textContent).toContain("0 of 0 listings visible"),
    );
    expect(bridge.calls("plugin:store|queryInventory")).toHaveLength(1);
  });
});
