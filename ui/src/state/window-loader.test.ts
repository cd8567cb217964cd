import { describe, expect, it } from "vitest";
import { KEPT_WINDOW_PAGES, WINDOW_PAGE, WindowLoader } from "./window-loader";

// A store view over `total` numbered items whose answers are released by hand, in any order.
type View = { total: number; from: number; items: string[]; tag: string };

function fakeStore(total: number) {
  const asked: { from: number; to: number; resolve(tag: string): void; reject(error: unknown): void }[] = [];
  const state = { total };
  const source = {
    ask: (from: number, to: number) =>
      new Promise<View>((resolve, reject) =>
        asked.push({
          from,
          to,
          resolve: (tag) => {
            const items = [];
            for (let i = from; i < Math.min(to, state.total); i++) items.push(`${tag}${i}`);
            resolve({ total: state.total, from, items, tag });
          },
          reject,
        }),
      ),
    itemsOf: (view: View) => view.items,
    countOf: (view: View) => view.total,
  };
  let changes = 0;
  const loader = new WindowLoader(source, () => changes++);
  const settle = () => new Promise((resolve) => setTimeout(resolve, 0));
  const answer = async (index: number, tag = "v") => {
    asked[index].resolve(tag);
    await settle();
  };
  const fail = async (index: number) => {
    asked[index].reject(new Error("store away"));
    await settle();
  };
  const windows = () => asked.map(({ from, to }) => [from, to]);
  return { loader, state, answer, fail, windows, changes: () => changes };
}

describe("WindowLoader", () => {
  it("asks for the first window, then only the pages a view needs that it does not hold", async () => {
    const store = fakeStore(180);
    store.loader.reload();
    expect(store.windows()).toEqual([[0, WINDOW_PAGE]]);
    await store.answer(0);
    expect(store.loader.state).toBe("ready");
    expect(store.loader.count).toBe(180);
    expect(store.loader.itemAt(49)).toBe("v49");
    expect(store.loader.itemAt(50)).toBeUndefined();

    store.loader.ensureRange(40, 110);
    store.loader.ensureRange(45, 120); // pages in flight are not asked twice
    expect(store.windows()).toEqual([
      [0, 50],
      [50, 100],
      [100, 150],
    ]);
    await store.answer(2, "p");
    expect(store.loader.itemAt(100)).toBe("p100");
    store.loader.ensureRange(170, 400); // clipped to the list
    expect(store.windows().at(-1)).toEqual([150, 200]);
  });

  it("asks again for the whole span in view in one request and keeps the old cards until it lands", async () => {
    const store = fakeStore(500);
    store.loader.reload();
    await store.answer(0);
    store.loader.ensureRange(140, 250);
    await store.answer(1, "a");
    await store.answer(2, "a");
    await store.answer(3, "a");
    store.loader.reload();
    expect(store.windows().at(-1)).toEqual([100, 250]);
    expect(store.loader.itemAt(150)).toBe("a150");
    await store.answer(4, "b");
    expect([store.loader.itemAt(150), store.loader.itemAt(249)]).toEqual(["b150", "b249"]);
    // Pages outside the span are gone: they may have moved.
    expect(store.loader.itemAt(0)).toBeUndefined();
  });

  it.each([
    ["a page asked before a reload lands after it", [1, 0] as const],
    ["a page asked before a reload lands before it", [0, 1] as const],
  ])("never mixes two states of the store: %s", async (_name, order) => {
    const store = fakeStore(200);
    store.loader.reload();
    await store.answer(0, "old");
    store.loader.ensureRange(60, 70); // asks page 1 (index 1)
    store.loader.reload(); // index 2
    store.state.total = 120;
    for (const which of order) await store.answer(which === 0 ? 1 : 2, which === 0 ? "old" : "new");
    expect(store.loader.itemAt(60)).toBe("new60");
    expect(store.loader.count).toBe(120);
  });

  it("keeps the newest reload when an older one answers last", async () => {
    const store = fakeStore(10);
    store.loader.reload();
    store.loader.reload();
    await store.answer(1, "new");
    await store.answer(0, "old");
    expect(store.loader.itemAt(0)).toBe("new0");
  });

  it("reports a failed reload, and asks a failed page again when it is needed again", async () => {
    const store = fakeStore(200);
    store.loader.reload();
    await store.fail(0);
    expect(store.loader.state).toBe("failed");
    expect(store.loader.error).toEqual(new Error("store away"));
    store.loader.reload();
    await store.answer(1);
    expect(store.loader.state).toBe("ready");
    expect(store.loader.error).toBeNull();

    store.loader.ensureRange(60, 70);
    await store.fail(2);
    store.loader.ensureRange(60, 70);
    expect(store.windows().slice(2)).toEqual([
      [50, 100],
      [50, 100],
    ]);
  });

  it("holds a bounded number of pages, dropping the least recently used", async () => {
    const total = (KEPT_WINDOW_PAGES + 2) * WINDOW_PAGE;
    const store = fakeStore(total);
    store.loader.reload();
    await store.answer(0);
    for (let page = 1; page <= KEPT_WINDOW_PAGES + 1; page++) {
      store.loader.ensureRange(0, 1); // page 0 stays the most recently used
      store.loader.ensureRange(page * WINDOW_PAGE, page * WINDOW_PAGE + 1);
      await store.answer(page);
    }
    expect(store.loader.itemAt(0)).toBe("v0");
    expect(store.loader.itemAt(WINDOW_PAGE)).toBeUndefined();
    expect(store.loader.itemAt((KEPT_WINDOW_PAGES + 1) * WINDOW_PAGE)).toBeDefined();
  });
});
