import { act } from "react";
import { describe, expect, it, vi } from "vitest";
import type { UnreadableInventory } from "../api/store-types";
import { useApp } from "../state/app-store";
import { useUI, type Route } from "../state/ui-state";
import { buttonNamed, click, installBridge, mount, resetStores, storeStatus, toastTexts } from "../test-support/app-harness";
import { inventoryResult } from "../test-support/row-fixtures";
import { dataSummaryFixture } from "../test-support/settings-fixture";
import { App } from "./app";
import { UNREADABLE_HEADLINE, unreadableDetail } from "./unreadable-banner";

const UNREADABLE: UnreadableInventory = {
  reason: "the stored inventory is not JSON",
  keptUnder: "app-state-v3.unreadable-20261215T080000Z",
};
const emptyImports = { workspace: "real", isSample: false, count: 0, subtitle: "", records: [], recent: [] };

async function start(route: Route, unreadable: UnreadableInventory | null, listings = 0, clear: () => unknown = () => ({ ok: true })) {
  resetStores();
  useApp.setState({ status: null, failure: null });
  useUI.getState().setRoute(route);
  let current = unreadable;
  const bridge = installBridge({
    "plugin:store|storeStatus": () => storeStatus({ unreadableInventory: current, listings }),
    "plugin:app|version": () => "0.1.5",
    "plugin:store|imports": () => emptyImports,
    "plugin:store|queryInventory": () => inventoryResult(0, []),
    "plugin:store|dataSummary": () => dataSummaryFixture(),
    "plugin:store|listBackups": () => [],
    "plugin:window|is_maximized": () => true,
    "plugin:window|is_fullscreen": () => false,
    "plugin:store|clearUnreadableInventory": async () => {
      const answer = await clear();
      current = null;
      bridge.raise("ozlyn:store-changed", { version: 2, slices: ["all"] });
      return answer;
    },
  });
  await mount(<App />);
  await vi.waitFor(() => expect(document.querySelector("[data-shell]")).not.toBeNull());
  return bridge;
}

const banner = () => document.querySelector<HTMLElement>("[data-banner=unreadable]");

describe("UnreadableBanner", () => {
  it.each<[string, Route, number]>([
    ["the welcome screen", "inventory", 0],
    ["the Listings screen", "inventory", 4],
    ["another route", "imports", 4],
  ])("on %s says the saved inventory could not be read, why, and where it is kept", async (_name, route, listings) => {
    await start(route, UNREADABLE, listings);
    expect(banner()?.getAttribute("role")).toBe("alert");
    expect(banner()?.textContent).toContain(UNREADABLE_HEADLINE);
    expect(banner()?.textContent).toContain(unreadableDetail(UNREADABLE.reason, UNREADABLE.keptUnder));
    expect(unreadableDetail(UNREADABLE.reason, UNREADABLE.keptUnder)).toContain(`“${UNREADABLE.keptUnder}”`);
  });

  it.each([
    ["without a full stop", "the value is not JSON", "the value is not JSON. Nothing was deleted"],
    ["with its own full stop", "braces, missing keys, etc.", "braces, missing keys, etc. Nothing was deleted"],
  ])("ends a reason %s with one full stop", (_name, reason, start) => {
    expect(unreadableDetail(reason, "kept").slice(0, start.length)).toBe(start);
  });

  it("is not shown when the saved inventory was read", async () => {
    await start("inventory", null, 4);
    expect(banner()).toBeNull();
  });

  it("sends the seller to the backups from any screen", async () => {
    await start("imports", UNREADABLE, 4);
    await click(buttonNamed(banner()!, "Restore a backup…"));
    expect(useUI.getState().route).toBe("settings");
    await vi.waitFor(() => expect(document.querySelector("#backups")).not.toBeNull());
    expect(banner()).not.toBeNull();
  });

  it("starts an empty inventory in its place, and then goes away", async () => {
    const bridge = await start("inventory", UNREADABLE, 0);
    await click(buttonNamed(banner()!, "Start empty"));
    expect(bridge.calls("plugin:store|clearUnreadableInventory")).toHaveLength(1);
    await vi.waitFor(() => expect(banner()).toBeNull());
  });

  it("stays, and says why, when starting empty fails", async () => {
    await start("inventory", UNREADABLE, 0, () => Promise.reject({ code: "storage_failed", message: "disk I/O error" }));
    await act(async () => buttonNamed(banner()!, "Start empty").click());
    await vi.waitFor(() =>
      expect(toastTexts()).toContainEqual(["error", "Ozlyn couldn’t update your saved inventory. Please try again."]),
    );
    expect(banner()).not.toBeNull();
    expect(buttonNamed(banner()!, "Start empty").disabled).toBe(false);
  });
});
