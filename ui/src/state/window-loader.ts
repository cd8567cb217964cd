// A long list of cards that a store view answers in windows ({from, to}): the window in view is
// asked first, together with the view's counts and header facts, and further pages as the list
// scrolls to them. Knows nothing of React; the hook drives it. A reload asks again for the whole
// span in view in one request, so the cards on screen are replaced at once instead of blanking,
// and answers for older data are dropped, so a list never mixes two states of the store.

export const WINDOW_PAGE = 50;
// Pages held at once; a long scroll drops the least recently used ones.
export const KEPT_WINDOW_PAGES = 20;

export type WindowLoadState = "loading" | "ready" | "failed";

export type WindowSource<View, Item> = {
  ask(from: number, to: number): Promise<View>;
  itemsOf(view: View): Item[];
  // Every item of the list, not just the window.
  countOf(view: View): number;
};

export class WindowLoader<View, Item> {
  state: WindowLoadState = "loading";
  // The newest answer in force: its counts and header facts are the list's.
  view: View | null = null;
  error: unknown = null;

  // Ticket of the newest reload; an answer with an older ticket is stale.
  private asked = 0;
  // Ticket of the answer in force; a page asked under another ticket is stale.
  private shown = 0;
  private pages = new Map<number, Item[]>();
  private waiting = new Set<number>();
  // The pages the views last asked for, first and last included.
  private span: [number, number] = [0, 0];

  constructor(
    private readonly source: WindowSource<View, Item>,
    private readonly changed: () => void,
  ) {}

  get count(): number {
    return this.view ? this.source.countOf(this.view) : 0;
  }

  // Asks again for every page in view, in one request.
  reload(): void {
    const ticket = ++this.asked;
    const [first, last] = this.span;
    this.source.ask(first * WINDOW_PAGE, (last + 1) * WINDOW_PAGE).then(
      (view) => ticket === this.asked && this.accept(ticket, first, view),
      (error: unknown) => ticket === this.asked && this.fail(error),
    );
  }

  itemAt(index: number): Item | undefined {
    return this.pages.get(Math.floor(index / WINDOW_PAGE))?.[index % WINDOW_PAGE];
  }

  // Asks for the pages holding items `from` up to but not including `to` that are not held yet.
  ensureRange(from: number, to: number): void {
    const last = Math.min(to, this.count) - 1;
    if (last < from) return;
    const firstPage = Math.floor(Math.max(0, from) / WINDOW_PAGE);
    const lastPage = Math.floor(last / WINDOW_PAGE);
    this.span = [firstPage, lastPage];
    for (let page = firstPage; page <= lastPage; page++) {
      const held = this.pages.get(page);
      if (held) this.touch(page, held);
      else if (!this.waiting.has(page)) this.fetch(page);
    }
  }

  private accept(ticket: number, firstPage: number, view: View): void {
    this.shown = ticket;
    this.view = view;
    this.state = "ready";
    this.error = null;
    this.pages = new Map();
    this.waiting = new Set();
    const items = this.source.itemsOf(view);
    for (let start = 0; start < items.length; start += WINDOW_PAGE) {
      this.pages.set(firstPage + start / WINDOW_PAGE, items.slice(start, start + WINDOW_PAGE));
    }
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
    const start = page * WINDOW_PAGE;
    this.source.ask(start, start + WINDOW_PAGE).then(
      (view) => {
        waiting.delete(page);
        if (ticket !== this.shown || ticket !== this.asked) return;
        this.touch(page, this.source.itemsOf(view));
        this.changed();
      },
      // A failed page is asked again the next time a view needs it.
      () => waiting.delete(page),
    );
  }

  // Marks a page as the most recently used and drops the oldest beyond the limit.
  private touch(page: number, items: Item[]): void {
    this.pages.delete(page);
    this.pages.set(page, items);
    for (const oldest of this.pages.keys()) {
      if (this.pages.size <= KEPT_WINDOW_PAGES) break;
      this.pages.delete(oldest);
    }
  }
}
