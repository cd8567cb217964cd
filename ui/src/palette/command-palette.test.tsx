import { act } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { PaletteListing } from "../api/store-views";
import { buttonNamed, click, render, type Rendered } from "../test-support/render";
import { useToasts } from "../kit/toasts";
import { useUI, type Route } from "../state/ui-state";
import { CommandPalette } from "./command-palette";
import {
  LISTINGS,
  entry,
  highlighted,
  installHost,
  listingAnswers,
  paletteInput,
  press,
  searchListings,
  settle,
  setStatus,
  shownGroups,
  typeQuery,
} from "../test-support/palette-harness";

const isOpen = () => useUI.getState().commandOpen;
const shownToasts = () => useToasts.getState().toasts.map(({ kind, text }) => ({ kind, text }));

async function openPalette() {
  act(() => useUI.getState().setCommandOpen(true));
  await settle();
}

describe("command palette", () => {
  let palette: Rendered;
  let invoke: ReturnType<typeof installHost>;

  const start = async (changes: number, listings: readonly PaletteListing[] = LISTINGS, extra = {}) => {
    invoke = installHost({ ...listingAnswers(listings), ...extra });
    setStatus(changes, listings.length);
    palette = render(<CommandPalette />);
    await openPalette();
  };
  const calls = (command: string) => invoke.mock.calls.filter(([cmd]) => cmd === `plugin:store|${command}`);

  beforeEach(() => {
    useUI.setState({ route: "inventory", activeListingId: null, commandOpen: false });
    useToasts.setState({ toasts: [] });
  });

  afterEach(() => {
    act(() => useUI.getState().setCommandOpen(false));
    palette.unmount();
    delete window.__OZLYN__;
  });

  describe("keys move the highlight over enabled entries without wrapping", () => {
    it.each<[string, number, string[], string]>([
      ["it starts on the first entry", 0, [], "Listings"],
      ["Down moves on", 0, ["ArrowDown"], "Imports"],
      ["Up at the top stays", 0, ["ArrowUp"], "Listings"],
      ["Ctrl+N moves down", 0, ["Ctrl+n"], "Imports"],
      ["Ctrl+J moves down", 0, ["Ctrl+j"], "Imports"],
      ["Ctrl+P moves up", 0, ["ArrowDown", "ArrowDown", "Ctrl+p"], "Imports"],
      ["Alt+Down jumps to the next group", 0, ["Alt+ArrowDown"], "Import listings…"],
      ["Alt+Up jumps back to the previous group", 0, ["Alt+ArrowDown", "Alt+ArrowUp"], "Listings"],
      ["End skips the disabled actions", 0, ["End"], "Import listings…"],
      ["Down at the last enabled entry stays", 0, ["End", "ArrowDown"], "Import listings…"],
      ["Home goes back to the first", 0, ["End", "Home"], "Listings"],
      ["with staged changes End reaches the last action", 3, ["End"], "Clear all pending changes"],
      ["with staged changes Down reaches undo", 3, ["End", "ArrowUp"], "Undo last change"],
    ])("%s", async (_name, changes, keys, expected) => {
      await start(changes, []);
      for (const key of keys) await press(key);
      expect(highlighted()).toBe(expected);
    });
  });

  it("runs the highlighted entry on Enter: closes and goes there", async () => {
    await start(0);
    await press("ArrowDown");
    await press("Enter");
    expect(isOpen()).toBe(false);
    expect(useUI.getState().route).toBe("imports");
  });

  describe("without staged changes, undo and clear-all are listed but inert", () => {
    it.each([["Undo last change"], ["Clear all pending changes"]])("%s", async (label) => {
      await start(0);
      const item = entry(label);
      expect(item.getAttribute("aria-disabled")).toBe("true");

      act(() => item.click());
      await typeQuery(label.split(" ")[0].toLowerCase());
      expect(highlighted()).toBe("");
      await press("Enter");

      expect(isOpen()).toBe(true);
      expect(calls("undoLast")).toEqual([]);
      expect(document.body.textContent).not.toContain("Clear all pending changes?");
    });
  });

  it("Ctrl+K inside closes the palette and keeps the key from the window's opener", async () => {
    await start(0);
    const seenByWindow = vi.fn();
    window.addEventListener("keydown", seenByWindow);
    const event = await press("Ctrl+k");
    window.removeEventListener("keydown", seenByWindow);

    expect(isOpen()).toBe(false);
    expect(event.defaultPrevented).toBe(true);
    expect(seenByWindow).not.toHaveBeenCalled();
  });

  it("imports from the palette after closing it", async () => {
    await start(0, LISTINGS, { importWithProgress: () => ({ kind: "cancelled" }) });
    act(() => entry("Import listings…").click());
    await settle();
    expect(isOpen()).toBe(false);
    expect(calls("importWithProgress")).toHaveLength(1);
  });

  it("undoes the last change: closes, asks the store, says so", async () => {
    await start(2, LISTINGS, { undoLast: () => ({ ok: true }) });
    act(() => entry("Undo last change").click());
    await settle();
    expect(isOpen()).toBe(false);
    expect(calls("undoLast")).toHaveLength(1);
    expect(shownToasts()).toEqual([{ kind: "success", text: "Undone last change" }]);
  });

  describe("clear-all asks first, naming the staged changes", () => {
    it.each([
      [1, "This will permanently remove 1 staged change. Your original imported listings will remain unchanged."],
      [4, "This will permanently remove 4 staged changes. Your original imported listings will remain unchanged."],
    ])("%i staged", async (changes, description) => {
      await start(changes, LISTINGS, { clearChanges: () => ({ ok: true }) });
      act(() => entry("Clear all pending changes").click());
      await settle();

      expect(isOpen()).toBe(false);
      const dialog = document.querySelector("[role=dialog]");
      expect(dialog?.querySelector("h2")?.textContent).toBe("Clear all pending changes?");
      expect(dialog?.querySelector("p")?.textContent).toBe(description);
      expect(calls("clearChanges")).toEqual([]);

      click(buttonNamed("Clear all changes"));
      await settle();
      expect(calls("clearChanges")).toHaveLength(1);
      expect(document.querySelector("[role=dialog]")).toBeNull();
      expect(shownToasts()).toEqual([{ kind: "success", text: "All changes cleared" }]);
    });
  });

  it("keeps the clear-all confirmation open when the store fails to clear", async () => {
    await start(2, LISTINGS, {
      clearChanges: () => {
        throw new Error("disk I/O error");
      },
    });
    act(() => entry("Clear all pending changes").click());
    await settle();
    click(buttonNamed("Clear all changes"));
    await settle();

    expect(document.body.textContent).toContain("Clear all pending changes?");
    expect(buttonNamed("Clear all changes")?.disabled).toBe(false);
    expect(shownToasts()).toEqual([{ kind: "error", text: "disk I/O error" }]);
  });

  it.each<[Route]>([["history"], ["settings"], ["inventory"]])(
    "a found listing opens in the drawer on the inventory route, coming from %s",
    async (route) => {
      await start(0);
      act(() => useUI.getState().setRoute(route));
      await typeQuery("pixel");
      act(() => entry("Google Pixel 6 Stormy Black").click());
      await settle();

      expect(isOpen()).toBe(false);
      expect(useUI.getState().route).toBe("inventory");
      expect(useUI.getState().activeListingId).toBe("l3");
    },
  );

  it("reopens with an empty query and the recent listings", async () => {
    await start(0);
    await typeQuery("galaxy");
    await press("ArrowDown");
    await press("Escape");
    expect(isOpen()).toBe(false);

    await openPalette();
    expect(paletteInput().value).toBe("");
    expect(highlighted()).toBe("Listings");
    expect(shownGroups().map(([heading]) => heading)).toEqual(["Navigate", "Actions", "Recent listings"]);
  });

  it("shows no recent listings for an empty workspace", async () => {
    await start(0, []);
    expect(shownGroups().map(([heading]) => heading)).toEqual(["Navigate", "Actions"]);
  });

  it("says so when the listing search fails, and still offers navigation and actions", async () => {
    await start(0, LISTINGS, {
      paletteListings: () => {
        throw new Error("invoke failed: store unavailable");
      },
    });
    expect(shownGroups().map(([heading]) => heading)).toEqual(["Navigate", "Actions"]);
    expect(shownToasts()).toEqual([
      { kind: "error", text: "Ozlyn couldn’t complete that action. Please try again." },
    ]);
  });

  it("keeps the answer to the newest query when an older one arrives later", async () => {
    const pending: { query: string; release(): void }[] = [];
    await start(0, LISTINGS, {
      paletteListings: (args: Record<string, unknown> | undefined) => {
        const query = String(args?.query ?? "");
        if (query === "") return searchListings(LISTINGS, query);
        return new Promise((resolve) =>
          pending.push({ query, release: () => resolve(searchListings(LISTINGS, query)) }),
        );
      },
    });
    // The older answer for "a" holds listings that cmdk would still show for "ap".
    await typeQuery("a");
    await typeQuery("ap");
    pending.find((p) => p.query === "ap")!.release();
    await settle();
    pending.find((p) => p.query === "a")!.release();
    await settle();

    const found = shownGroups().find(([heading]) => heading === "Listings");
    expect(found).toEqual(["Listings", ["Apple iPhone 12 64GB Blue", "Apple iPad Air 4th Gen", "Apple Watch Series 7"]]);
  });

  it("moves the highlight to the top when a search answer adds a better entry", async () => {
    let release = () => {};
    await start(0, LISTINGS, {
      paletteListings: (args: Record<string, unknown> | undefined) => {
        const query = String(args?.query ?? "");
        if (query === "") return searchListings(LISTINGS, query);
        return new Promise((resolve) => (release = () => resolve(searchListings(LISTINGS, query))));
      },
    });
    await typeQuery("ga");
    expect(highlighted()).toBe("Listings");

    release();
    await settle();
    expect(shownGroups()[0]).toEqual(["Listings", ["Samsung Galaxy S21 Phantom Gray"]]);
    expect(highlighted()).toBe("Samsung Galaxy S21 Phantom Gray");
  });

  it("reaches and opens each of two listings with the same title", async () => {
    const twins: PaletteListing[] = [
      { id: "a", title: "iPhone 12 64GB", itemId: "111", sku: "A" },
      { id: "b", title: "iPhone 12 64GB", itemId: "222", sku: "B" },
    ];
    await start(0, twins);
    await typeQuery("iphone");
    expect(highlighted()).toBe("iPhone 12 64GB");
    await press("ArrowDown");
    await press("Enter");

    expect(useUI.getState().activeListingId).toBe("b");
  });
});
