import { act } from "react";
import { describe, expect, it, vi } from "vitest";
import type { HistoryView } from "../api/store-views";
import { buttonNamed, click, hasButtonNamed, installBridge, mount, resetStores, toastTexts, type Mounted } from "../test-support/app-harness";
import { HistoryScreen } from "./history-screen";

const HISTORY = "plugin:store|history";
let view: Mounted | undefined;

type Entry = HistoryView["groups"][number]["entries"][number];

const minutesAgo = (minutes: number) => new Date(Date.now() - minutes * 60_000).toISOString();
// The store's local "YYYY-MM-DD" of a day `back` days before today.
function localDate(back: number): string {
  const day = new Date();
  day.setDate(day.getDate() - back);
  const two = (n: number) => String(n).padStart(2, "0");
  return `${day.getFullYear()}-${two(day.getMonth() + 1)}-${two(day.getDate())}`;
}

function entry(fields: Partial<Entry> = {}): Entry {
  return {
    id: "hist_1",
    kind: "import",
    kindLabel: "Import",
    tone: "accent",
    title: "Imported 12 listings from march.csv",
    description: "12 rows · 12 imported",
    createdAt: minutesAgo(5),
    refCount: 12,
    ...fields,
  };
}

function historyView(groups: HistoryView["groups"]): HistoryView {
  const count = groups.reduce((sum, group) => sum + group.entries.length, 0);
  return { workspace: "real", count, canClear: count > 0, groups };
}

async function show(shown: HistoryView | (() => unknown), answers: Record<string, () => unknown> = {}) {
  resetStores();
  const bridge = installBridge({ [HISTORY]: typeof shown === "function" ? shown : () => shown, ...answers });
  view = await mount(<HistoryScreen />);
  await vi.waitFor(() => expect(view?.container.querySelector(".page")).not.toBeNull());
  return bridge;
}

const root = () => view!.container;
const texts = (selector: string, scope: ParentNode = root()) =>
  [...scope.querySelectorAll(selector)].map((element) => element.textContent);
const dialog = () => document.querySelector("[role=dialog]");
const DISK_FULL = { code: "disk_full", message: "no space left" };
const DISK_FULL_WORDING = "Ozlyn couldn’t save because the disk looks full. Free space and try again.";

describe("History screen", () => {
  it("before anything was logged explains the log and offers no clearing", async () => {
    await show(historyView([]));
    expect(texts("h1")).toEqual(["History"]);
    expect(texts(".page__description")).toEqual(["A local log of every import, operation, and file you produce."]);
    expect(texts(".empty-state__title")).toEqual(["Your paper trail starts here"]);
    expect(texts(".empty-state__description")).toEqual([
      "Ozlyn logs imports, bulk edits, revision files, and result reports on this computer.",
    ]);
    expect([...root().querySelectorAll(".empty-state__step")].map((step) => texts("span", step).slice(1))).toEqual([
      ["Import", "Every file is recorded with its mapping."],
      ["Edit & export", "Operations and revision files stay linked."],
      ["Reconcile", "eBay result reports close the loop."],
    ]);
    expect(hasButtonNamed(root(), "Clear history…")).toBe(false);
  });

  it("heads each day as the store grouped them, newest first, with the entries in log order", async () => {
    await show(
      historyView([
        { date: localDate(0), firstCreatedAt: minutesAgo(1), entries: [entry({ id: "a", title: "Newest" }), entry({ id: "b", title: "Older today" })] },
        { date: localDate(1), firstCreatedAt: minutesAgo(60 * 24), entries: [entry({ id: "c", title: "Yesterday's" })] },
        { date: "2025-03-01", firstCreatedAt: "2025-03-01T10:00:00.000Z", entries: [entry({ id: "d", title: "Long ago" })] },
        { date: null, firstCreatedAt: "sometime", entries: [entry({ id: "e", title: "Unreadable time", createdAt: "sometime" })] },
      ]),
    );
    const days = [...root().querySelectorAll(".history-day")];
    expect(days.map((day) => [texts("h2", day)[0], texts(".history-entry__title", day)])).toEqual([
      ["Today", ["Newest", "Older today"]],
      ["Yesterday", ["Yesterday's"]],
      ["Sat, Mar 1", ["Long ago"]],
      ["sometime", ["Unreadable time"]],
    ]);
  });

  it("draws every one of the 200 kept entries, none cut off", async () => {
    const days = [0, 1, 2].map((back) => ({
      date: localDate(back),
      firstCreatedAt: minutesAgo(back * 24 * 60),
      entries: Array.from({ length: back === 2 ? 66 : 67 }, (_, i) => entry({ id: `h${back}-${i}`, title: `Entry ${back}-${i}` })),
    }));
    await show(historyView(days));
    expect(root().querySelectorAll(".history-entry")).toHaveLength(200);
    expect(texts(".history-entry__title").at(-1)).toBe("Entry 2-65");
    expect(texts(".history-day__heading").slice(0, 2)).toEqual(["Today", "Yesterday"]);
  });

  it.each([
    ["import", "accent", "Import"],
    ["bulk", "warning", "Bulk operation"],
    ["undo", "muted", "Undo"],
    ["system", "faint", "System"],
    ["restore", "success", "Restore"],
  ] as const)("draws a %s entry in its colour, with its description and time when there is one", async (kind, tone, kindLabel) => {
    const description = kind === "undo" ? null : "what happened";
    const logged = entry({ kind, tone, kindLabel, description, createdAt: minutesAgo(3) });
    await show(historyView([{ date: localDate(0), firstCreatedAt: minutesAgo(3), entries: [logged] }]));
    const row = root().querySelector(".history-entry")!;
    expect(row.querySelector(".history-entry__icon")?.className).toContain(`history-entry__icon--${tone}`);
    expect(row.querySelector(`.history-entry__icon [aria-label="${kindLabel}"]`)).not.toBeNull();
    expect(row.querySelector(".history-entry__description")?.textContent ?? null).toBe(description);
    expect(row.querySelector(".history-entry__time")?.textContent).toBe("3m ago");
  });

  it("clears the log only once confirmed, and asks again when the store says it changed", async () => {
    let shown = historyView([{ date: localDate(0), firstCreatedAt: minutesAgo(1), entries: [entry()] }]);
    const bridge = await show(() => shown, { "plugin:store|clearHistory": () => ({ ok: true }) });
    await click(buttonNamed(root(), "Clear history…"));
    expect(dialog()?.querySelector("h2")?.textContent).toBe("Clear activity history?");
    expect(dialog()?.textContent).toContain(
      "This removes the local log of imports, operations, and files produced. It does not affect your listings or pending changes.",
    );
    await click(buttonNamed(dialog()!, "Cancel"));
    expect(bridge.calls("plugin:store|clearHistory")).toEqual([]);

    await click(buttonNamed(root(), "Clear history…"));
    await click(buttonNamed(dialog()!, "Clear history"));
    await vi.waitFor(() => expect(dialog()).toBeNull());
    expect(bridge.calls("plugin:store|clearHistory")).toHaveLength(1);
    shown = historyView([]);
    await act(async () => bridge.raise("ozlyn:store-changed", { version: 2, slices: ["history"] }));
    await vi.waitFor(() => expect(texts(".empty-state__title")).toEqual(["Your paper trail starts here"]));
  });

  it("keeps the dialog open and says why when clearing is refused", async () => {
    await show(historyView([{ date: localDate(0), firstCreatedAt: minutesAgo(1), entries: [entry()] }]), {
      "plugin:store|clearHistory": () => Promise.reject(DISK_FULL),
    });
    await click(buttonNamed(root(), "Clear history…"));
    await click(buttonNamed(dialog()!, "Clear history"));
    await vi.waitFor(() => expect(toastTexts()).toEqual([["error", DISK_FULL_WORDING]]));
    expect(dialog()).not.toBeNull();
  });

  it("says why the log could not be read", async () => {
    await show(() => Promise.reject(DISK_FULL));
    expect(root().querySelector("[role=alert]")?.textContent).toBe(DISK_FULL_WORDING);
    expect(texts("h1")).toEqual(["History"]);
  });
});
