import { beforeEach, describe, expect, it } from "vitest";
import type { InventoryQuery } from "../../api/store-inventory";
import { installBridge, type FakeBridge } from "../../test-support/app-harness";
import { inventoryResult, numberedRows } from "../../test-support/row-fixtures";
import { KEPT_PAGES, PAGE_SIZE, RowLoader } from "./row-loader";

// Every store answer waits until the test releases it, so answers can arrive in any order.
type Held = { cmd: string; args: Record<string, unknown>; answer(value: unknown): void; refuse(error: string): void };

let held: Held[];
let bridge: FakeBridge;
let changes: number;
let loader: RowLoader;

const hold = (cmd: string) => (args: unknown) =>
  new Promise((answer, refuse) => held.push({ cmd, args: args as Record<string, unknown>, answer, refuse }));

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

async function release(cmd: string, index: number, value: unknown) {
  held.filter((h) => h.cmd === cmd)[index].answer(value);
  await settle();
}

// Answers a page request with the rows it asked for, tagged.
async function answerPage(index: number, count: number, tag: string) {
  const request = held.filter((h) => h.cmd === "plugin:store|inventoryRows")[index];
  const from = request.args.from as number;
  const to = Math.min(request.args.to as number, count);
  request.answer({ from, to, count, rows: numberedRows(from, to, tag) });
  await settle();
}

const pagesAsked = () => bridge.calls("plugin:store|inventoryRows").map((a) => (a as { from: number }).from / PAGE_SIZE);
const titleAt = (index: number) => loader.rowAt(index)?.effective.title;

beforeEach(() => {
  held = [];
  changes = 0;
  bridge = installBridge({
    "plugin:store|queryInventory": hold("plugin:store|queryInventory"),
    "plugin:store|inventoryRows": hold("plugin:store|inventoryRows"),
    "plugin:store|inventoryIds": hold("plugin:store|inventoryIds"),
  });
  loader = new RowLoader(() => changes++);
});
async function loaded(count: number, query: InventoryQuery = {}, tag = "") {
  loader.setQuery(query);
  await release("plugin:store|queryInventory", held.filter((h) => h.cmd === "plugin:store|queryInventory").length - 1, inventoryResult(count, numberedRows(0, Math.min(count, PAGE_SIZE), tag)));
}

describe("RowLoader first answer", () => {
  it("asks for one page of rows with the query and holds them", async () => {
    const query: InventoryQuery = { search: "iphone", sort: { key: "createdAt", direction: "desc" } };
    loader.setQuery(query);
    expect(loader.state).toBe("loading");
    expect(bridge.calls("plugin:store|queryInventory")).toEqual([{ query, firstRows: PAGE_SIZE }]);
    await release("plugin:store|queryInventory", 0, inventoryResult(250, numberedRows(0, 100)));
    expect([loader.state, loader.result?.count, titleAt(0), titleAt(99), titleAt(100)]).toEqual(["ready", 250, "0", "99", undefined]);
    expect(changes).toBe(1);
  });

  it("reports a failed query with its error", async () => {
    loader.setQuery({});
    held[0].refuse("The inventory query's \"sort.direction\" must be asc or desc.");
    await settle();
    expect([loader.state, loader.error]).toEqual(["failed", "The inventory query's \"sort.direction\" must be asc or desc."]);
  });

  it.each([
    ["the older answer arrives last", [1, 0]],
    ["the older answer arrives first", [0, 1]],
  ])("keeps the newest query's answer when %s", async (_name, order) => {
    loader.setQuery({ search: "a" });
    loader.setQuery({ search: "ab" });
    for (const index of order) {
      await release("plugin:store|queryInventory", index, inventoryResult(index + 1, numberedRows(0, index + 1, `q${index}-`)));
    }
    expect([loader.result?.count, titleAt(0)]).toEqual([2, "q1-0"]);
  });
});

describe("RowLoader pages", () => {
  it.each([
    { name: "rows inside the first page", from: 10, to: 60, pages: [] },
    { name: "rows across the first and second page", from: 90, to: 130, pages: [1] },
    { name: "rows deep in the list", from: 4_510, to: 4_640, pages: [45, 46] },
    { name: "rows past the end", from: 9_950, to: 10_200, pages: [99] },
    { name: "an empty range", from: 300, to: 300, pages: [] },
  ])("asks only the missing pages for $name", async ({ from, to, pages }) => {
    await loaded(10_000);
    loader.ensureRange(from, to);
    expect(pagesAsked()).toEqual(pages);
  });

  it("asks a page once while it is on its way, and holds its rows once it arrives", async () => {
    await loaded(1_000);
    loader.ensureRange(200, 220);
    loader.ensureRange(210, 230);
    expect(pagesAsked()).toEqual([2]);
    await answerPage(0, 1_000, "p");
    expect([titleAt(200), titleAt(299)]).toEqual(["p200", "p299"]);
    loader.ensureRange(200, 300);
    expect(pagesAsked()).toEqual([2]);
  });

  it("asks a failed page again the next time it is needed", async () => {
    await loaded(1_000);
    loader.ensureRange(500, 510);
    held.filter((h) => h.cmd === "plugin:store|inventoryRows")[0].refuse("busy");
    await settle();
    loader.ensureRange(500, 510);
    expect(pagesAsked()).toEqual([5, 5]);
  });

  it("drops a page answer that belongs to an older query", async () => {
    await loaded(1_000, { search: "a" });
    loader.ensureRange(300, 310);
    loader.setQuery({ search: "b" });
    await answerPage(0, 1_000, "old");
    expect(titleAt(300)).toBeUndefined();
    await release("plugin:store|queryInventory", 1, inventoryResult(1_000, numberedRows(0, 100, "new")));
    loader.ensureRange(300, 310);
    await answerPage(1, 1_000, "new");
    expect([titleAt(0), titleAt(300), pagesAsked()]).toEqual(["new0", "new300", [3, 3]]);
    expect(bridge.calls("plugin:store|inventoryRows")[1]).toEqual({ query: { search: "b" }, from: 300, to: 400 });
  });

  it("drops every held page when the data is asked again, keeping them on screen until the answer", async () => {
    await loaded(1_000, {}, "a");
    loader.ensureRange(400, 410);
    await answerPage(0, 1_000, "a");
    loader.reload();
    expect(titleAt(400)).toBe("a400");
    await release("plugin:store|queryInventory", 1, inventoryResult(1_000, numberedRows(0, 100, "b")));
    expect([titleAt(0), titleAt(400)]).toEqual(["b0", undefined]);
    loader.ensureRange(400, 410);
    expect(pagesAsked()).toEqual([4, 4]);
  });

  it("keeps at most the recently used pages during a long scroll", async () => {
    await loaded(100_000);
    for (let page = 1; page <= KEPT_PAGES + 5; page++) {
      loader.ensureRange(page * PAGE_SIZE, page * PAGE_SIZE + 1);
      await answerPage(page - 1, 100_000, "s");
    }
    const held = Array.from({ length: KEPT_PAGES + 6 }, (_, page) => titleAt(page * PAGE_SIZE) !== undefined);
    expect(held.filter(Boolean)).toHaveLength(KEPT_PAGES);
    expect(held.slice(-KEPT_PAGES).every(Boolean)).toBe(true);
  });
});

describe("RowLoader ordered ids", () => {
  it("asks once until the data changes", async () => {
    await loaded(3, { search: "x" });
    const first = loader.orderedIds();
    const again = loader.orderedIds();
    await release("plugin:store|inventoryIds", 0, ["r0", "r1", "r2"]);
    expect(await first).toEqual(["r0", "r1", "r2"]);
    expect(await again).toEqual(["r0", "r1", "r2"]);
    loader.reload();
    const fresh = loader.orderedIds();
    await release("plugin:store|inventoryIds", 1, ["r2", "r1"]);
    expect(await fresh).toEqual(["r2", "r1"]);
    expect(bridge.calls("plugin:store|inventoryIds")).toEqual([{ query: { search: "x" } }, { query: { search: "x" } }]);
  });

  it("asks for the new query's ids after the query changes", async () => {
    await loaded(3, { search: "x" });
    void loader.orderedIds();
    loader.setQuery({ search: "y" });
    void loader.orderedIds();
    expect(bridge.calls("plugin:store|inventoryIds")).toEqual([{ query: { search: "x" } }, { query: { search: "y" } }]);
  });

  it("asks again after a refused answer", async () => {
    await loaded(3);
    const refused = loader.orderedIds();
    held.filter((h) => h.cmd === "plugin:store|inventoryIds")[0].refuse("busy");
    await expect(refused).rejects.toBe("busy");
    void loader.orderedIds();
    expect(bridge.calls("plugin:store|inventoryIds")).toHaveLength(2);
  });
});
