// A view whose long list comes in windows: the first answer brings the view's head (counts,
// texts) with the first page of items, the others come when the list asks for them. Knows
// nothing of React; the hook drives it. Answers for older data are dropped, so a list never
// mixes two versions of the store.

export const PAGE_SIZE = 50;
// Pages held at once. A long scroll through 100,000 cards drops the least recently used ones
// instead of keeping every card in the page.
export const KEPT_PAGES = 20;

export interface WindowedSource<V, I> {
  // The whole view with the items `from` up to `to`.
  ask(from: number, to: number): Promise<V>;
  // Only the items `from` up to `to`.
  page(from: number, to: number): Promise<I[]>;
  itemsOf(view: V): I[];
  countOf(view: V): number;
}

export class WindowedLoader<V, I> {
  head: V | null = null;
  error: unknown = null;

  // Ticket of the newest first-page question; answers under another ticket are stale.
  private asked = 0;
  private shown = 0;
  private pages = new Map<number, I[]>();
  private wanted: [number, number] = [0, 0];
  private fetching = false;

  constructor(
    private readonly source: WindowedSource<V, I>,
    private readonly changed: () => void,
  ) {}

  get count(): number {
    return this.head ? this.source.countOf(this.head) : 0;
  }

  // The data changed: ask again. What is on screen stays until the new answer replaces it.
  reload(): void {
    const ticket = ++this.asked;
    this.source.ask(0, PAGE_SIZE).then(
      (view) => ticket === this.asked && this.accept(ticket, view),
      (error: unknown) => {
        if (ticket !== this.asked) return;
        this.error = error;
        this.changed();
      },
    );
  }

  itemAt(index: number): I | undefined {
    return this.pages.get(Math.floor(index / PAGE_SIZE))?.[index % PAGE_SIZE];
  }

  // The list shows items `from` up to but not including `to`: their pages are asked for one at
  // a time, always for the range shown last, so a fling asks for where it stopped, not for
  // every screen it passed.
  ensureRange(from: number, to: number): void {
    this.wanted = [Math.max(0, from), Math.min(to, this.count)];
    for (const page of this.wantedPages()) {
      const held = this.pages.get(page);
      if (held) this.touch(page, held);
    }
    this.fetchNext();
  }

  private accept(ticket: number, view: V): void {
    this.shown = ticket;
    this.head = view;
    this.error = null;
    this.pages = new Map([[0, this.source.itemsOf(view)]]);
    this.changed();
    this.fetchNext();
  }

  private *wantedPages(): Generator<number> {
    const [from, to] = this.wanted;
    for (let page = Math.floor(from / PAGE_SIZE); page * PAGE_SIZE < to; page++) yield page;
  }

  // Waits while newer data is being asked for: its answer brings pages of its own.
  private fetchNext(): void {
    if (this.fetching || this.head === null || this.shown !== this.asked) return;
    let missing: number | undefined;
    for (const page of this.wantedPages()) {
      if (!this.pages.has(page)) {
        missing = page;
        break;
      }
    }
    if (missing === undefined) return;
    const page = missing;
    const ticket = this.shown;
    this.fetching = true;
    const start = page * PAGE_SIZE;
    this.source.page(start, start + PAGE_SIZE).then(
      (items) => {
        this.fetching = false;
        if (ticket === this.shown && ticket === this.asked) {
          this.touch(page, items);
          this.changed();
        }
        this.fetchNext();
      },
      // A failed page is asked again the next time the list shows a range.
      () => {
        this.fetching = false;
      },
    );
  }

  // Marks a page as the most recently used and drops the oldest beyond the limit.
  private touch(page: number, items: I[]): void {
    this.pages.delete(page);
    this.pages.set(page, items);
    for (const oldest of this.pages.keys()) {
      if (this.pages.size <= KEPT_PAGES) break;
      this.pages.delete(oldest);
    }
  }
}
