import { describe, expect, it, vi } from "vitest";
import { KEPT_PAGES, PAGE_SIZE, WindowedLoader } from "./windowed-loader";

type View = { version: number; count: number; from: number; items: string[] };

// A store of `count` items whose answers wait until the test releases them.
function fakeSource(count: number) {
  let version = 1;
  const pending: { from: number; to: number; release(): void }[] = [];
  const ask = vi.fn(
    (from: number, to: number) =>
      new Promise<View>((resolve) => {
        const asked = version;
        const items = Array.from({ length: Math.max(0, Math.min(to, count) - from) }, (_, i) => `v${asked}-${from + i}`);
        pending.push({ from, to, release: () => resolve({ version: asked, count, from, items }) });
      }),
  );
  const page = vi.fn(async (from: number, to: number) => (await ask(from, to)).items);
  const source = { ask, page, itemsOf: (view: View) => view.items, countOf: (view: View) => view.count };
  const settle = async () => {
    while (pending.length > 0) pending.shift()!.release();
    await Promise.resolve();
    await Promise.resolve();
  };
  return { source, ask, pending, settle, bump: () => version++ };
}

describe("WindowedLoader", () => {
  it("asks for the first page, then one page at a time for the range shown, and holds none twice", async () => {
    const store = fakeSource(500);
    const loader = new WindowedLoader(store.source, () => {});
    loader.reload();
    await store.settle();
    expect(loader.count).toBe(500);
    expect(loader.itemAt(0)).toBe("v1-0");
    expect(loader.itemAt(PAGE_SIZE)).toBeUndefined();

    loader.ensureRange(40, 120);
    loader.ensureRange(40, 120); // one question at a time
    expect(store.ask.mock.calls.map(([from, to]) => [from, to])).toEqual([
      [0, PAGE_SIZE],
      [PAGE_SIZE, 2 * PAGE_SIZE],
    ]);
    await store.settle();
    expect(store.ask).toHaveBeenCalledTimes(3);
    await store.settle();
    expect(loader.itemAt(119)).toBe("v1-119");
    loader.ensureRange(0, 150);
    expect(store.ask).toHaveBeenCalledTimes(3);
    // Later windows ask for the items alone, not the whole view again.
    expect(store.source.page.mock.calls).toEqual([
      [PAGE_SIZE, 2 * PAGE_SIZE],
      [2 * PAGE_SIZE, 3 * PAGE_SIZE],
    ]);
  });

  it("during a fling asks for where the list stopped, not for every range it passed", async () => {
    const store = fakeSource(5000);
    const loader = new WindowedLoader(store.source, () => {});
    loader.reload();
    await store.settle();
    loader.ensureRange(1 * PAGE_SIZE, 1 * PAGE_SIZE + 10);
    loader.ensureRange(5 * PAGE_SIZE, 5 * PAGE_SIZE + 10);
    loader.ensureRange(9 * PAGE_SIZE, 9 * PAGE_SIZE + 10);
    await store.settle();
    await store.settle();
    expect(store.ask.mock.calls.map(([from]) => from)).toEqual([0, 1 * PAGE_SIZE, 9 * PAGE_SIZE]);
    expect(loader.itemAt(9 * PAGE_SIZE)).toBe(`v1-${9 * PAGE_SIZE}`);
  });

  it("drops a page answered for data that changed meanwhile", async () => {
    const store = fakeSource(500);
    const loader = new WindowedLoader(store.source, () => {});
    loader.reload();
    await store.settle();
    loader.ensureRange(PAGE_SIZE, PAGE_SIZE + 1);
    const stalePage = store.pending.shift()!;
    store.bump();
    loader.reload();
    const fresh = store.pending.shift()!;
    stalePage.release();
    await Promise.resolve();
    fresh.release();
    await Promise.resolve();
    // The stale page is dropped; the page is asked again under the new data.
    expect(loader.itemAt(0)).toBe("v2-0");
    expect(loader.itemAt(PAGE_SIZE)).toBeUndefined();
    await store.settle();
    expect(loader.itemAt(PAGE_SIZE)).toBe(`v2-${PAGE_SIZE}`);
  });

  it("keeps what it shows until the new answer comes, and the newest answer wins", async () => {
    const store = fakeSource(10);
    const loader = new WindowedLoader(store.source, () => {});
    loader.reload();
    await store.settle();
    store.bump();
    loader.reload();
    expect(loader.itemAt(0)).toBe("v1-0");
    store.bump();
    loader.reload();
    const [older, newer] = store.pending.splice(0, 2);
    newer.release();
    await Promise.resolve();
    older.release();
    await Promise.resolve();
    expect(loader.itemAt(0)).toBe("v3-0");
  });

  it("forgets the least recently used pages on a long scroll", async () => {
    const store = fakeSource(PAGE_SIZE * (KEPT_PAGES + 5));
    const loader = new WindowedLoader(store.source, () => {});
    loader.reload();
    await store.settle();
    for (let page = 1; page < KEPT_PAGES + 5; page++) {
      loader.ensureRange(page * PAGE_SIZE, page * PAGE_SIZE + 1);
      await store.settle();
      await store.settle();
    }
    expect(loader.itemAt(0)).toBeUndefined();
    expect(loader.itemAt((KEPT_PAGES + 4) * PAGE_SIZE)).toBe(`v1-${(KEPT_PAGES + 4) * PAGE_SIZE}`);
  });

  it("reports a failed first answer to the screen", async () => {
    const failing = {
      ask: vi.fn().mockRejectedValueOnce(new Error("store gone")),
      page: vi.fn(),
      itemsOf: (view: View) => view.items,
      countOf: (view: View) => view.count,
    };
    const changed = vi.fn();
    const loader = new WindowedLoader(failing, changed);
    loader.reload();
    await Promise.resolve();
    await Promise.resolve();
    expect(loader.error).toEqual(new Error("store gone"));
    expect(changed).toHaveBeenCalledTimes(1);
  });
});
