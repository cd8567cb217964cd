import { act } from "react";
import { describe, expect, it, vi } from "vitest";
import { inventoryResult } from "../test-support/row-fixtures";
import { useApp } from "../state/app-store";
import { useUI, type Route } from "../state/ui-state";
import { App } from "./app";
import { installBridge, mount, resetStores, storeStatus, type Mounted } from "../test-support/app-harness";

let view: Mounted | undefined;
const emptyImports = { workspace: "real", isSample: false, count: 0, subtitle: "", records: [], recent: [] };

function hostWith(status: () => unknown, more: Record<string, (args: unknown) => unknown> = {}) {
  return installBridge({
    ...more,
    "plugin:store|storeStatus": status,
    "plugin:app|version": () => "0.1.5",
    "plugin:store|imports": () => emptyImports,
    "plugin:store|queryInventory": () => inventoryResult(0, []),
    "plugin:window|is_maximized": () => true,
    "plugin:window|is_fullscreen": () => false,
  });
}

function startFresh(route: Route) {
  resetStores();
  useApp.setState({ status: null, failure: null });
  useUI.getState().setRoute(route);
}

const IMPORT = "plugin:store|importWithProgress";
const pressCtrlI = () =>
  act(async () => void document.body.dispatchEvent(new KeyboardEvent("keydown", { key: "i", ctrlKey: true, bubbles: true })));
const shownScreen = () => document.querySelector("[data-shell]")?.getAttribute("data-shell") ?? null;

describe("App", () => {
  it("shows the loading screen until the store is ready", async () => {
    startFresh("inventory");
    let ready = false;
    hostWith(() => storeStatus({ ready, loading: !ready }));
    view = await mount(<App />);
    expect(view.container.textContent).toContain("Loading Ozlyn…");
    expect(shownScreen()).toBeNull();
    ready = true;
    await vi.waitFor(() => expect(shownScreen()).toBe("welcome"));
  });

  it("shows why it could not start when the host refuses", async () => {
    startFresh("inventory");
    hostWith(() => Promise.reject("command refused: the bridge key is wrong"));
    view = await mount(<App />);
    await vi.waitFor(() =>
      expect(view?.container.querySelector("[role=alert]")?.textContent).toBe(
        "Ozlyn could not start: command refused: the bridge key is wrong",
      ),
    );
  });

  it.each<[string, number, Route, string]>([
    ["an empty workspace on Listings", 0, "inventory", "welcome"],
    ["an empty workspace on Imports", 0, "imports", "main"],
    ["listings on Listings", 3, "inventory", "main"],
  ])("shows the right screen for %s", async (_name, listings, route, screen) => {
    startFresh(route);
    hostWith(() => storeStatus({ listings }));
    view = await mount(<App />);
    await vi.waitFor(() => expect(shownScreen()).toBe(screen));
  });

  it("gives way to the main layout as soon as the workspace holds listings", async () => {
    startFresh("inventory");
    let listings = 0;
    const bridge = hostWith(() => storeStatus({ listings }));
    view = await mount(<App />);
    await vi.waitFor(() => expect(shownScreen()).toBe("welcome"));
    listings = 5;
    await act(async () => bridge.raise("ozlyn:store-changed", { version: 2, slices: ["listings"] }));
    await vi.waitFor(() => expect(shownScreen()).toBe("main"));
  });

  it("mirrors the store's import progress into the overlay", async () => {
    startFresh("imports");
    const bridge = hostWith(() => storeStatus());
    view = await mount(<App />);
    await vi.waitFor(() => expect(shownScreen()).toBe("main"));
    await act(async () =>
      bridge.raise("ozlyn:import-progress", { active: true, fileName: "export.csv", stage: "mapping" }),
    );
    expect(document.body.textContent).toContain("Importing export.csv…");
    await act(async () =>
      bridge.raise("ozlyn:import-progress", { active: false, fileName: "export.csv", stage: "committing" }),
    );
    expect(document.body.textContent).not.toContain("Importing export.csv…");
    expect(useUI.getState().importProgress.active).toBe(false);
  });

  it("runs the header's Import on Ctrl+I, and not a second one while it runs", async () => {
    startFresh("imports");
    let finish: (outcome: unknown) => void = () => {};
    const bridge = hostWith(() => storeStatus(), { [IMPORT]: () => new Promise((resolve) => (finish = resolve)) });
    view = await mount(<App />);
    await vi.waitFor(() => expect(shownScreen()).toBe("main"));

    await pressCtrlI();
    expect(document.querySelector("[aria-busy=true]")?.textContent).toBe("Importing…");
    await pressCtrlI();
    expect(bridge.calls(IMPORT)).toHaveLength(1);

    await act(async () => finish({ kind: "cancelled" }));
    await pressCtrlI();
    expect(bridge.calls(IMPORT)).toHaveLength(2);
  });
});
