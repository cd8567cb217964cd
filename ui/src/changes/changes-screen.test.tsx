import { act } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { ChangeGroups, ChangeRow } from "../api/store-views";
import { buttonNamed, click, installBridge, mount, resetStores, toastTexts, type Mounted } from "../test-support/app-harness";
import { useUI } from "../state/ui-state";
import { ChangesScreen } from "./changes-screen";
import type { ChangeGroup } from "./change-card";

const GROUPS = "plugin:store|changeGroups";
let view: Mounted | undefined;

function change(fields: Partial<ChangeRow> = {}): ChangeRow {
  return {
    id: "chg_1",
    field: "price",
    label: "Price",
    beforeText: "$249.99",
    afterText: "$199.00",
    differs: true,
    invalid: false,
    bulk: false,
    createdAt: "2026-12-13T12:00:00.000Z",
    ...fields,
  };
}

function group(index: number, changes: ChangeRow[] = [change({ id: `chg_${index}` })]): ChangeGroup {
  return {
    listingId: `lst_${index}`,
    itemId: `1000${index}`,
    title: `Listing ${index}`,
    summary: "128GB · Black",
    subtitle: `1000${index} · 128GB · Black`,
    thumbnail: null,
    changeCount: changes.length,
    changes,
  };
}

// A store holding `listingCount` groups, answering windows as the bridge does (clipped, `from`
// echoed); groups beyond `held` are numbered stand-ins.
function changesStore(held: ChangeGroup[], fields: Partial<ChangeGroups> = {}, listingCount = held.length) {
  return (args: unknown): ChangeGroups => {
    const { from = 0, to = listingCount } = (args ?? {}) as { from?: number; to?: number };
    const end = Math.min(to, listingCount);
    const groups = [];
    for (let i = from; i < end; i++) groups.push(held[i] ?? group(i));
    return {
      workspace: "real",
      isSample: false,
      changeCount: listingCount,
      listingCount,
      description: `${listingCount} changes across ${listingCount} listings. Nothing is sent to eBay yet.`,
      clearAllText:
        `This will remove ${listingCount} staged changes across ${listingCount} listings. ` +
        "Your original imported listings will remain unchanged.",
      bulkOperations: [],
      from,
      groups,
      ...fields,
    };
  };
}

afterEach(() => vi.restoreAllMocks());

async function show(answers: Record<string, (args: unknown) => unknown>) {
  resetStores();
  // The screen is as tall as a small window and every card 100 px high; the test's page has no
  // layout of its own.
  vi.spyOn(HTMLElement.prototype, "clientHeight", "get").mockReturnValue(600);
  vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockReturnValue(960);
  vi.spyOn(HTMLElement.prototype, "offsetHeight", "get").mockReturnValue(100);
  useUI.getState().setRoute("changes");
  const bridge = installBridge(answers);
  view = await mount(<ChangesScreen />);
  await vi.waitFor(() => expect(view?.container.querySelector(".page")?.childElementCount).toBeGreaterThan(0));
  return bridge;
}

const root = () => view!.container;
const texts = (selector: string, scope: ParentNode = root()) =>
  [...scope.querySelectorAll(selector)].map((element) => element.textContent);
const DISK_FULL = { code: "disk_full", message: "no space left" };
const DISK_FULL_WORDING = "Ozlyn couldn’t save because the disk looks full. Free space and try again.";
const cards = () => [...root().querySelectorAll(".change-card:not(.change-card--waiting)")];

describe("Changes screen, nothing staged", () => {
  it.each([
    ["Edit listings", "inventory"],
    ["How review works", "review"],
  ] as const)("explains where edits land, and %s goes to %s", async (action, route) => {
    const bridge = await show({ [GROUPS]: changesStore([]) });
    expect(texts(".empty-state__title")).toEqual(["Every edit lands here first"]);
    expect(texts(".empty-state__description")).toEqual([
      "Edit one listing or many at once. Review or undo every change before exporting.",
    ]);
    expect(
      [...root().querySelectorAll(".empty-state__step")].map((step) => texts("span", step).slice(1)),
    ).toEqual([
      ["Make an edit", "Change price, quantity, photos, or specifics."],
      ["Review the diff", "Before/after values stay grouped per listing."],
      ["Export the file", "Generate the Seller Hub revision when ready."],
    ]);
    expect(root().querySelector("h1")).toBeNull();
    await click(buttonNamed(root(), action));
    expect(useUI.getState().route).toBe(route);
    expect(bridge.calls(GROUPS)).toEqual([{ from: 0, to: 50 }]);
  });
});

describe("Changes screen, with staged changes", () => {
  it("heads the page with the store's counts and draws one card per listing", async () => {
    const quantity = change({ id: "b", field: "quantity", label: "Quantity", beforeText: "3", afterText: "5" });
    const description = "3 changes across 2 listings. Nothing is sent to eBay yet. · sample data";
    await show({ [GROUPS]: changesStore([group(0, [change({ id: "a" }), quantity]), group(1)], { description }) });
    expect(texts("h1")).toEqual(["Pending changes"]);
    expect(texts(".page__description")).toEqual([description]);
    expect(buttonNamed(root(), "Clear all")).toBeDefined();
    expect(texts(".changes-section__heading")).toEqual(["Listing edits"]);
    const head = (card: Element) => [".change-card__title", ".change-card__subtitle", ".ui-badge--accent"].map((part) => texts(part, card)[0]);
    expect(cards().map(head)).toEqual([
      ["Listing 0", "10000 · 128GB · Black", "2"],
      ["Listing 1", "10001 · 128GB · Black", "1"],
    ]);
    expect(texts(".change-row__label", cards()[0])).toEqual(["Price", "Quantity"]);
  });

  it.each([
    ["a changed value", change(), { before: "$249.99", after: "$199.00", same: null, badges: [], invalid: false }],
    [
      "a value set to what it was",
      change({ differs: false, beforeText: "Used", afterText: "Used" }),
      { before: null, after: null, same: "Used", badges: [], invalid: false },
    ],
    [
      "an invalid bulk change",
      change({ invalid: true, bulk: true, afterText: "$0.00" }),
      { before: "$249.99", after: "$0.00", same: null, badges: ["Invalid", "bulk"], invalid: true },
    ],
  ])("draws %s", async (_name, row, expected) => {
    await show({ [GROUPS]: changesStore([group(0, [row])]) });
    const drawn = root().querySelector(".change-row")!;
    expect({
      before: drawn.querySelector("s.change-row__before")?.textContent ?? null,
      after: drawn.querySelector(".change-row__after")?.textContent ?? null,
      same: drawn.querySelector(".change-row__same")?.textContent ?? null,
      badges: texts(".ui-badge", drawn),
      invalid: drawn.classList.contains("change-row--invalid"),
    }).toEqual(expected);
  });

  it.each([
    ["Undo this change", "undoChange", { changeId: "chg_0" }],
    ["Revert all changes for this listing", "undoListing", { listingId: "lst_0" }],
    ["Undo operation", "undoBulkOp", { bulkOpId: "bulk_1" }],
  ])("%s asks the store, and the list is asked again when the store says the changes moved", async (name, command, args) => {
    const operations = [{ id: "bulk_1", label: "Bulk edit prices", listingCount: 3, changeCount: 3, text: "3 listings · 3 changes" }];
    const bridge = await show({
      [GROUPS]: changesStore([group(0)], { bulkOperations: operations }),
      [`plugin:store|${command}`]: () => ({ ok: true }),
    });
    expect(texts(".bulk-operation__label")).toEqual(["Bulk edit prices"]);
    expect(texts(".bulk-operation__line")).toEqual(["3 listings · 3 changes"]);
    await click(buttonNamed(root(), name));
    expect(bridge.calls(`plugin:store|${command}`)).toEqual([args]);
    await act(async () => bridge.raise("ozlyn:store-changed", { version: 2, slices: ["bulkOps"] }));
    await vi.waitFor(() => expect(bridge.calls(GROUPS)).toHaveLength(2));
  });

  it("says in a toast why an undo was refused, and keeps the card", async () => {
    await show({
      [GROUPS]: changesStore([group(0)]),
      "plugin:store|undoChange": () => Promise.reject(DISK_FULL),
    });
    await click(buttonNamed(root(), "Undo this change"));
    await vi.waitFor(() => expect(toastTexts()).toEqual([["error", DISK_FULL_WORDING]]));
    expect(cards()).toHaveLength(1);
  });

  it("hides the bulk operations section when none can be undone", async () => {
    await show({ [GROUPS]: changesStore([group(0)]) });
    expect(texts(".changes-section__heading")).toEqual(["Listing edits"]);
  });
});

describe("Changes screen, Clear all", () => {
  const dialog = () => document.querySelector("[role=dialog]");

  it("asks first, with the store's counts, and clears only when confirmed", async () => {
    const bridge = await show({ [GROUPS]: changesStore([group(0), group(1)]), "plugin:store|clearChanges": () => ({ ok: true }) });
    await click(buttonNamed(root(), "Clear all"));
    expect(dialog()?.querySelector("h2")?.textContent).toBe("Clear all pending changes?");
    expect(dialog()?.textContent).toContain(
      "This will remove 2 staged changes across 2 listings. Your original imported listings will remain unchanged.",
    );
    await click(buttonNamed(dialog()!, "Cancel"));
    expect(dialog()).toBeNull();
    expect(bridge.calls("plugin:store|clearChanges")).toEqual([]);

    await click(buttonNamed(root(), "Clear all"));
    await click(buttonNamed(dialog()!, "Clear all changes"));
    expect(bridge.calls("plugin:store|clearChanges")).toHaveLength(1);
    await vi.waitFor(() => expect(dialog()).toBeNull());
  });

  it("keeps the dialog open and says why when the store refuses", async () => {
    await show({
      [GROUPS]: changesStore([group(0)]),
      "plugin:store|clearChanges": () => Promise.reject(DISK_FULL),
    });
    await click(buttonNamed(root(), "Clear all"));
    await click(buttonNamed(dialog()!, "Clear all changes"));
    await vi.waitFor(() => expect(toastTexts()).toEqual([["error", DISK_FULL_WORDING]]));
    expect(dialog()).not.toBeNull();
    expect(buttonNamed(dialog()!, "Clear all changes").disabled).toBe(false);
  });
});

describe("Changes screen, many staged changes", () => {
  it("asks the store for windows only and draws only the cards in view", async () => {
    const bridge = await show({ [GROUPS]: changesStore([], {}, 100_000) });
    await vi.waitFor(() => expect(cards().length).toBeGreaterThan(0));
    expect(cards().length).toBeLessThan(50);
    const asked = bridge.calls(GROUPS) as { from?: number; to?: number }[];
    expect(asked.every((window) => window.from !== undefined && window.to !== undefined && window.to - window.from <= 100)).toBe(true);
  });

  it.each([
    ["changes", 2],
    ["listings", 2],
    ["imports", 1],
    ["history", 1],
  ])("asks again after a change of %s: %s asks in all", async (slice, asks) => {
    const bridge = await show({ [GROUPS]: changesStore([group(0)]) });
    await act(async () => bridge.raise("ozlyn:store-changed", { version: 2, slices: [slice] }));
    await act(async () => new Promise((resolve) => setTimeout(resolve, 0)));
    expect(bridge.calls(GROUPS)).toHaveLength(asks);
  });

  it("shows the empty state once the last change is undone", async () => {
    let held = [group(0)];
    const bridge = await show({ [GROUPS]: (args) => changesStore(held)(args) });
    held = [];
    await act(async () => bridge.raise("ozlyn:store-changed", { version: 2, slices: ["changes"] }));
    await vi.waitFor(() => expect(texts(".empty-state__title")).toEqual(["Every edit lands here first"]));
  });
});
