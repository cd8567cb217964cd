import { describe, expect, it, vi } from "vitest";
import { useUI } from "../state/ui-state";
import { RouteView } from "./route-view";
import { installBridge, mount, resetStores, type Mounted } from "../test-support/app-harness";
import { exportReviewView, noResultRows } from "../test-support/export-fixture";
import { inventoryResult } from "../test-support/row-fixtures";
import { dataSummaryFixture } from "../test-support/settings-fixture";

let view: Mounted | undefined;
describe("RouteView", () => {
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

  it("route settings shows the Settings screen with the store's data summary", async () => {
    resetStores();
    useUI.getState().setRoute("settings");
    const bridge = installBridge({
      "plugin:store|dataSummary": () => dataSummaryFixture(),
      "plugin:store|listBackups": () => [],
    });
    view = await mount(<RouteView />);
    await vi.waitFor(() => expect(view?.container.querySelector("#data")).not.toBeNull());
    expect(view.container.querySelector("h1")?.textContent).toBe("Settings");
    expect(bridge.calls("plugin:store|dataSummary")).toHaveLength(1);
  });

  it.each([
    ["changes", "plugin:store|changeGroups", { changeCount: 0, listingCount: 0, groups: [], bulkOperations: [] }, "Every edit lands here first"],
    ["history", "plugin:store|history", { workspace: "real", count: 0, canClear: false, groups: [] }, "Your paper trail starts here"],
  ] as const)("route %s shows its screen", async (route, command, answer, title) => {
    resetStores();
    useUI.getState().setRoute(route);
    const bridge = installBridge({ [command]: () => answer });
    view = await mount(<RouteView />);
    await vi.waitFor(() => expect(view?.container.querySelector("h2")?.textContent).toBe(title));
    expect(bridge.calls(command)).toHaveLength(1);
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
