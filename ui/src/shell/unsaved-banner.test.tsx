import { act } from "react";
import { describe, expect, it, vi } from "vitest";
import { inventoryResult } from "../test-support/row-fixtures";
import { useApp } from "../state/app-store";
import { useUI, type Route } from "../state/ui-state";
import { App } from "./app";
import { installBridge, mount, resetStores, storeStatus, toastTexts } from "../test-support/app-harness";
import { UNSAVED_BACKUP_HINT, UNSAVED_HEADLINE } from "./unsaved-banner";

const REASON = "statement failed: database is locked";
const emptyImports = { workspace: "real", isSample: false, count: 0, subtitle: "", records: [], recent: [] };

function hostWith(unsavedReason: string | null, listings: number, exportAnswer: () => unknown = () => null) {
  return installBridge({
    "plugin:store|storeStatus": () => storeStatus({ unsavedReason, listings }),
    "plugin:app|version": () => "0.1.5",
    "plugin:store|imports": () => emptyImports,
    "plugin:store|queryInventory": () => inventoryResult(0, []),
    "plugin:window|is_maximized": () => true,
    "plugin:window|is_fullscreen": () => false,
    "plugin:store|exportBackup": exportAnswer,
    "plugin:opener|reveal_item_in_dir": () => null,
  });
}

async function start(route: Route, unsavedReason: string | null, listings = 0, exportAnswer?: () => unknown) {
  resetStores();
  useApp.setState({ status: null, failure: null });
  useUI.getState().setRoute(route);
  const bridge = hostWith(unsavedReason, listings, exportAnswer);
  await mount(<App />);
  await vi.waitFor(() => expect(document.querySelector("[data-shell]")).not.toBeNull());
  return bridge;
}

const banner = () => document.querySelector<HTMLElement>("[data-banner=unsaved]");
const exportButton = () =>
  [...(banner()?.querySelectorAll("button") ?? [])].find((b) => b.textContent === "Export a backup…");

describe("UnsavedBanner", () => {
  it.each<[string, Route, number]>([
    ["the welcome screen", "inventory", 0],
    ["the main layout", "inventory", 4],
    ["another route", "imports", 4],
  ])("says on %s that the session will not be saved, and why", async (_name, route, listings) => {
    await start(route, REASON, listings);
    expect(banner()?.getAttribute("role")).toBe("alert");
    expect(banner()?.textContent).toContain(`${UNSAVED_HEADLINE} ${REASON}`);
    expect(banner()?.textContent).toContain(UNSAVED_BACKUP_HINT);
    expect(exportButton()).toBeDefined();
  });

  it("is not shown while the session is saved", async () => {
    await start("inventory", null, 4);
    expect(banner()).toBeNull();
  });

  it("stays while the seller moves between screens", async () => {
    await start("inventory", REASON, 4);
    await act(async () => useUI.getState().setRoute("history"));
    expect(banner()?.textContent).toContain(REASON);
  });

  it("exports a backup of the session and shows where it went", async () => {
    const bridge = await start("inventory", REASON, 4, () => ({
      fileName: "ozlyn-backup-2026-12-15.json",
      path: "/home/seller/ozlyn-backup-2026-12-15.json",
    }));
    await act(async () => exportButton()?.click());
    await vi.waitFor(() =>
      expect(bridge.calls("plugin:opener|reveal_item_in_dir")).toEqual([
        { paths: ["/home/seller/ozlyn-backup-2026-12-15.json"] },
      ]),
    );
    expect(toastTexts()).toContainEqual(["success", "Backup saved: /home/seller/ozlyn-backup-2026-12-15.json"]);
    expect(exportButton()?.disabled).toBe(false);
  });

  it.each<[string, () => unknown, [string, string]]>([
    ["cancelled", () => ({ fileName: "ozlyn-backup.json", path: null }), ["info", "Save cancelled. No file was written."]],
    [
      "failed",
      () => Promise.reject("could not write the file: No space left on device"),
      ["error", "Ozlyn couldn't write that file. Check the folder is writable and the file isn't open in another app, then try again."],
    ],
  ])("says so when the export is %s and reveals nothing", async (_name, answer, said) => {
    const bridge = await start("inventory", REASON, 4, answer);
    await act(async () => exportButton()?.click());
    await vi.waitFor(() => expect(toastTexts()).toContainEqual(said));
    expect(bridge.calls("plugin:opener|reveal_item_in_dir")).toEqual([]);
    expect(banner()).not.toBeNull();
  });
});
