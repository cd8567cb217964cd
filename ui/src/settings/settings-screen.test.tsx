import { act } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { BackupEntry } from "../api/store-types";
import type { DataSummary } from "../api/store-views";
import { defaultColumnPrefs, useUI } from "../state/ui-state";
import {
  buttonNamed,
  click,
  hasButtonNamed,
  installBridge,
  mount,
  resetStores,
  toastTexts,
  type FakeBridge,
  type Mounted,
} from "../test-support/app-harness";
import { dataSummaryFixture } from "../test-support/settings-fixture";
import { NO_BACKUPS_TEXT, WEB_ONLY_TEXT } from "./data-safety-panel";
import { SettingsScreen } from "./settings-screen";
import { THEME_PREFERENCE_KEY } from "./theme";

const store = (command: string) => `plugin:store|${command}`;
type Answer = (args: unknown) => unknown;

// A backup made at a local time, so its expected text does not depend on the machine's zone.
function backupAt(name: string, local: [number, number, number, number, number], size: number, sizeText: string): BackupEntry {
  const [year, month, day, hour, minute] = local;
  return { name, createdAt: new Date(year, month - 1, day, hour, minute).toISOString(), size, sizeText };
}
const NEWER = backupAt("ozlyn-backup-b.json", [2026, 12, 15, 8, 30], 1536, "1.5 KB");
const OLDER = backupAt("ozlyn-backup-a.json", [2026, 12, 14, 17, 5], 512, "512 B");
const NEWER_TEXT = "Dec 15, 2026, 8:30:00 AM";
const OLDER_TEXT = "Dec 14, 2026, 5:05:00 PM";

let view: Mounted;
let bridge: FakeBridge;

async function show(summary: Partial<DataSummary> = {}, answers: Record<string, Answer> = {}) {
  resetStores();
  useUI.getState().setRoute("settings");
  bridge = installBridge({
    [store("dataSummary")]: () => dataSummaryFixture(summary),
    [store("listBackups")]: () => [NEWER, OLDER],
    ...answers,
  });
  view = await mount(<SettingsScreen />);
  await vi.waitFor(() => expect(view.container.querySelector("#backups")).not.toBeNull());
  await act(async () => {});
}

const root = () => view.container;
const section = (id: string) => root().querySelector<HTMLElement>(`#${id}`)!;
const text = (id: string) => section(id).textContent ?? "";
const press = (name: string, scope: ParentNode = document) => click(buttonNamed(scope, name));

describe("Settings, appearance", () => {
  beforeEach(() => localStorage.clear());
  afterEach(() => {
    delete document.documentElement.dataset.theme;
    delete document.documentElement.dataset.themePreference;
  });

  it("offers the three themes as one radio group, System chosen when nothing is stored", async () => {
    await show();
    const group = root().querySelector('[role="radiogroup"]')!;
    expect(group.getAttribute("aria-label")).toBe("Color theme");
    const cards = [...group.querySelectorAll("label")].map((card) => [
      card.querySelector(".theme-card__label")?.textContent,
      card.querySelector(".theme-card__detail")?.textContent,
      card.querySelector<HTMLInputElement>("input[type=radio]")?.checked,
    ]);
    expect(cards).toEqual([
      ["System", "Match Windows", true],
      ["Graphite", "Focused dark", false],
      ["Porcelain", "Clean light", false],
    ]);
  });

  it.each([
    ["Porcelain", "light", "light"],
    ["Graphite", "dark", "dark"],
  ])("choosing %s stores %s, applies it at once and selects its card", async (label, stored, theme) => {
    await show();
    const card = [...root().querySelectorAll<HTMLLabelElement>(".theme-card")].find((c) => c.textContent?.includes(label))!;
    await click(card.querySelector("input")!);
    expect(localStorage.getItem(THEME_PREFERENCE_KEY)).toBe(stored);
    expect(document.documentElement.dataset.theme).toBe(theme);
    expect(card.dataset.selected).toBe("true");
    expect(root().querySelectorAll('.theme-card[data-selected="true"]')).toHaveLength(1);
  });

  it("restores the default column layout", async () => {
    await show();
    useUI.getState().setColumnWidth("title", 512);
    await press("Reset columns", section("appearance"));
    expect(useUI.getState().columnPrefs).toEqual(defaultColumnPrefs());
  });
});

describe("Settings, data", () => {
  it("shows the four figures with thousands separators and the activity line", async () => {
    await show();
    const figures = [...section("data").querySelectorAll(".data-figures__figure")].map((f) => [
      f.querySelector("dt")?.textContent,
      f.querySelector("dd")?.textContent,
    ]);
    expect(figures).toEqual([
      ["Listings", "12,480"],
      ["Pending changes", "3"],
      ["Imports", "2"],
      ["Revision files", "1"],
    ]);
    expect(text("data")).toContain("7 activity events in this workspace · saved in the system database.");
  });

  it.each([
    ["the sample workspace", { showDemoControls: true, canClearReal: false, clearText: null }, true, false],
    ["a real workspace with listings", {}, false, true],
    ["an empty real workspace", { canClearReal: false, clearText: null }, false, false],
  ])("in %s offers the demo controls (%s) and the clearing box (%s)", async (_name, summary, demo, clearing) => {
    await show(summary);
    expect(hasButtonNamed(section("data"), "Reset demo")).toBe(demo);
    expect(hasButtonNamed(section("data"), "Exit sample data")).toBe(demo);
    expect(section("data").querySelector(".clear-real") !== null).toBe(clearing);
  });

  it.each([
    ["Reset demo", "resetDemo"],
    ["Exit sample data", "exitDemo"],
  ])("%s asks the store to %s", async (label, command) => {
    await show({ showDemoControls: true }, { [store(command)]: () => ({ ok: true }) });
    await press(label, section("data"));
    expect(bridge.calls(store(command))).toHaveLength(1);
  });

  it("says why the sample data could not be reset", async () => {
    await show({ showDemoControls: true }, {
      [store("resetDemo")]: () => Promise.reject({ code: "storage_failed", message: "disk I/O error" }),
    });
    await press("Reset demo", section("data"));
    await vi.waitFor(() =>
      expect(toastTexts()).toEqual([["error", "Ozlyn couldn’t update your saved inventory. Please try again."]]),
    );
  });

  it("asks in place before clearing the real inventory, and Cancel leaves it alone", async () => {
    await show();
    const box = () => section("data").querySelector(".clear-real")!;
    await press("Clear inventory…", box());
    expect(box().textContent).toContain(
      "Deletes all 12480 listings, changes, imports, history, and revision records from this device. This cannot be undone.",
    );
    await press("Cancel", box());
    expect(box().textContent).not.toContain("This cannot be undone.");
    expect(hasButtonNamed(box(), "Clear inventory…")).toBe(true);
  });

  it("clears the real inventory once confirmed", async () => {
    await show({}, { [store("clearRealWorkspace")]: () => ({ ok: true }) });
    await press("Clear inventory…", section("data"));
    await press("Yes, delete everything", section("data"));
    expect(bridge.calls(store("clearRealWorkspace"))).toHaveLength(1);
    expect(hasButtonNamed(section("data"), "Clear inventory…")).toBe(true);
  });

  it("shows Exporting… while the backup is exported, then where it went", async () => {
    let finish: (value: unknown) => void = () => {};
    await show({}, { [store("exportBackup")]: () => new Promise((resolve) => (finish = resolve)) });
    await press("Export backup", section("data"));
    expect(buttonNamed(section("data"), "Exporting…").disabled).toBe(true);
    await act(async () => finish({ fileName: "ozlyn-backup-2026-12-15.json", path: "/home/s/ozlyn-backup-2026-12-15.json" }));
    expect(toastTexts()).toEqual([["success", "Backup saved to /home/s/ozlyn-backup-2026-12-15.json"]]);
    expect(buttonNamed(section("data"), "Export backup").disabled).toBe(false);
  });

  it("says a cancelled backup export wrote nothing", async () => {
    await show({}, { [store("exportBackup")]: () => ({ fileName: "ozlyn-backup.json", path: null }) });
    await press("Export backup", section("data"));
    expect(toastTexts()).toEqual([["info", "Save cancelled. No file was written."]]);
  });
});

describe("Settings, backups and data safety", () => {
  it("lists the backups newest first with local times and sizes", async () => {
    await show();
    const rows = [...section("backups").querySelectorAll(".backup-list__row")].map((row) => [
      row.querySelector(".backup-list__time")?.textContent,
      row.querySelector(".backup-list__size")?.textContent,
    ]);
    expect(rows).toEqual([
      [NEWER_TEXT, "1.5 KB"],
      [OLDER_TEXT, "512 B"],
    ]);
  });

  it("says when there is no backup yet", async () => {
    await show({}, { [store("listBackups")]: () => [] });
    expect(text("backups")).toContain(NO_BACKUPS_TEXT);
    expect(hasButtonNamed(section("backups"), "Back up now")).toBe(true);
  });

  it("without a backups folder offers neither a backup nor a list", async () => {
    await show({ backupsAvailable: false });
    expect(text("backups")).toContain(WEB_ONLY_TEXT);
    expect(hasButtonNamed(section("backups"), "Back up now")).toBe(false);
    expect(section("backups").querySelector(".backup-list")).toBeNull();
  });

  it("backs up now, says when, and lists the new backup", async () => {
    const made = backupAt("ozlyn-backup-c.json", [2026, 12, 15, 9, 0], 2048, "2.0 KB");
    const listed = [[NEWER, OLDER], [made, NEWER, OLDER]];
    await show({}, { [store("listBackups")]: () => listed.shift(), [store("writeBackupNow")]: () => made });
    await press("Back up now", section("backups"));
    await vi.waitFor(() => expect(section("backups").querySelectorAll(".backup-list__row")).toHaveLength(3));
    expect(toastTexts()).toEqual([["success", "Backup saved · Dec 15, 2026, 9:00:00 AM"]]);
    expect(buttonNamed(section("backups"), "Back up now").disabled).toBe(false);
  });

  it("keeps the list when a backup fails, and says why", async () => {
    await show({}, {
      [store("writeBackupNow")]: () => Promise.reject({ code: "disk_full", message: "no space" }),
    });
    await press("Back up now", section("backups"));
    expect(toastTexts()).toEqual([["error", "Ozlyn couldn’t save because the disk looks full. Free space and try again."]]);
    expect(section("backups").querySelectorAll(".backup-list__row")).toHaveLength(2);
    expect(bridge.calls(store("listBackups"))).toHaveLength(1);
  });

  it("holds every button of the panel while a backup runs", async () => {
    let finish: (value: unknown) => void = () => {};
    await show({}, { [store("writeBackupNow")]: () => new Promise((resolve) => (finish = resolve)) });
    await press("Back up now", section("backups"));
    const buttons = [...section("backups").querySelectorAll("button")];
    expect(buttons.map((b) => [b.textContent, b.disabled])).toEqual([
      ["Back up now", true],
      ["Restore", true],
      ["Restore", true],
      ["Export support bundle", true],
    ]);
    await act(async () => finish(NEWER));
  });

  it("asks before restoring, then restores the chosen backup under its time", async () => {
    await show({}, { [store("restoreFromBackup")]: () => ({ ok: true }) });
    await press("Restore", section("backups").querySelectorAll(".backup-list__row")[1]!);
    const dialog = document.querySelector<HTMLElement>('[role="dialog"]')!;
    expect(dialog.textContent).toContain("Restore this backup?");
    expect(dialog.textContent).toContain(
      "All current inventory and changes on this computer will be replaced by the selected backup.",
    );
    expect(dialog.querySelector(".confirm-dialog__body")?.textContent).toBe(OLDER_TEXT);
    expect(bridge.calls(store("restoreFromBackup"))).toEqual([]);

    await press("Restore backup", dialog);
    expect(bridge.calls(store("restoreFromBackup"))).toEqual([{ name: OLDER.name, label: OLDER_TEXT }]);
    expect(toastTexts()).toEqual([["success", `Inventory restored from ${OLDER_TEXT}`]]);
    await vi.waitFor(() => expect(document.querySelector('[role="dialog"]')).toBeNull());
  });

  it("says why a backup could not be restored and closes the question", async () => {
    await show({}, {
      [store("restoreFromBackup")]: () =>
        Promise.reject({ code: "file_unreadable", message: "Backup file is not a valid Ozlyn state." }),
    });
    await press("Restore", section("backups"));
    await press("Restore backup", document.querySelector('[role="dialog"]')!);
    expect(toastTexts()).toEqual([["error", "Backup file is not a valid Ozlyn state."]]);
    await vi.waitFor(() => expect(document.querySelector('[role="dialog"]')).toBeNull());
    expect(buttonNamed(section("backups"), "Back up now").disabled).toBe(false);
  });

  it.each<[string, Answer, [string, string][]]>([
    ["saved", () => ({ fileName: "ozlyn-support.json", path: "/home/s/ozlyn-support.json" }), [["success", "Support bundle saved"]]],
    ["cancelled", () => ({ fileName: "ozlyn-support.json", path: null }), []],
    [
      "refused by the folder",
      () => Promise.reject({ code: "file_access_denied", message: "permission denied" }),
      [["error", "Ozlyn couldn't write there. The folder is read-only or blocked. Try a different folder."]],
    ],
  ])("exports the support bundle: %s", async (_name, answer, toasts) => {
    await show({}, { [store("exportSupportBundle")]: answer });
    await press("Export support bundle", section("backups"));
    expect(toastTexts()).toEqual(toasts);
    expect(buttonNamed(section("backups"), "Export support bundle").disabled).toBe(false);
  });
});
