// The rows of the inventory query in force, kept in pages: the first page comes with the query's
// answer, the others when a view asks for them. Knows nothing of React; the hook drives it.
// Answers for an older query or older data are dropped, so a view never mixes two orders.
import {
  inventoryIds,
  inventoryRows,
  queryInventory,
  type InventoryQuery,
  type InventoryResult,
  type InventoryRow,
} from "../../api/store-inventory";

export const PAGE_SIZE = 100;
// Pages held at once. A long scroll through 100,000 rows drops the least recently used ones
// instead of keeping the whole inventory in the page.
export const KEPT_PAGES = 30;

export type LoadState = "loading" | "ready" | "failed";

export class RowLoader {
  state: LoadState = "loading";
  result: InventoryResult | null = null;
  error: unknown = null;

  private query: InventoryQuery = {};
  // Ticket of the newest queryInventory; an answer with an older ticket is stale.
  private asked = 0;
  // Ticket of the answer in force; a page asked under another ticket is stale.
  private shown = 0;
  private pages = new Map<number, InventoryRow[]>();
  private waiting = new Set<number>();
  private ids: Promise<string[]> | null = null;

  constructor(private readonly changed: () => void) {}

  setQuery(query: InventoryQuery): void {
    this.query = query;
    this.reload();
  }

  // The data behind the query changed (or the query did): ask again. The rows on screen stay
  // until the new answer replaces them, so typing in the search does not blank the table.
  reload(): void {
    const ticket = ++this.asked;
    const query = this.query;
    this.ids = null;
    queryInventory(query, PAGE_SIZE).then(
      (result) => ticket === this.asked && this.accept(ticket, result),
      (error: unknown) => ticket === this.asked && this.fail(error),
    );
  }

  rowAt(index: number): InventoryRow | undefined {
    return this.pages.get(Math.floor(index / PAGE_SIZE))?.[index % PAGE_SIZE];
  }

  // Asks for the pages holding rows `from` up to but not including `to` that are not held yet.
  ensureRange(from: number, to: number): void {
    const count = this.result?.count ?? 0;
    const last = Math.min(to, count) - 1;
    if (last < from) return;
    for (let page = Math.floor(Math.max(0, from) / PAGE_SIZE); page <= Math.floor(last / PAGE_SIZE); page++) {
      const held = this.pages.get(page);
      if (held) this.touch(page, held);
      else if (!this.waiting.has(page)) this.fetch(page);
    }
  }

  // The ids of every row of the query in order, asked once until the query or the data changes.
  orderedIds(): Promise<string[]> {
    if (!this.ids) {
      const asked = inventoryIds(this.query);
      this.ids = asked;
      asked.catch(() => {
        if (this.ids === asked) this.ids = null;
      });
    }
    return this.ids;
  }

  private accept(ticket: number, result: InventoryResult): void {
    this.shown = ticket;
    this.result = result;
    this.state = "ready";
    this.error = null;
    this.pages = new Map();
    this.waiting = new Set();
    if (result.rows.length > 0) this.pages.set(0, result.rows);
    this.changed();
  }

  private fail(error: unknown): void {
    this.state = "failed";
    this.error = error;
    this.changed();
  }

  private fetch(page: number): void {
    const ticket = this.shown;
    const waiting = this.waiting;
    waiting.add(page);
    const start = page * PAGE_SIZE;
    inventoryRows(this.query, start, start + PAGE_SIZE).then(
      (window) => {
        waiting.delete(page);
        if (ticket !== this.shown || ticket !== this.asked) return;
        this.touch(page, window.rows);
        this.changed();
      },
      // A failed page is asked again the next time a view needs it.
      () => waiting.delete(page),
    );
  }

  // Marks a page as the most recently used and drops the oldest beyond the limit.
  private touch(page: number, rows: InventoryRow[]): void {
    this.pages.delete(page);
    this.pages.set(page, rows);
    for (const oldest of this.pages.keys()) {
      if (this.pages.size <= KEPT_PAGES) break;
      this.pages.delete(oldest);
    }
  }
}
