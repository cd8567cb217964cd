import { act } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { mount, resetStores, type Mounted } from "../../test-support/app-harness";
import { useUI } from "../../state/ui-state";
import { numberedRows } from "../../test-support/row-fixtures";
import type { InventoryRowSource } from "../rows/use-inventory-rows";
import { CardGrid } from "./card-grid";
import { CARD_ROW_HEIGHT } from "./card-layout";

// A ResizeObserver the test drives: it reports the widths it is told, the border box and the
// box inside the padding apart.
const observers: ((width: number, inside: number) => void)[] = [];
class FakeResizeObserver {
  constructor(private readonly callback: ResizeObserverCallback) {
    observers.push((width, inside) => {
      const entry = { borderBoxSize: [{ inlineSize: width }], contentRect: { width: inside } };
      this.callback([entry as unknown as ResizeObserverEntry], this as never);
    });
  }
  observe() {}
  unobserve() {}
  disconnect() {}
}

// happy-dom lays nothing out; the grid's scroll area is given the height of five card rows.
const VIEW_HEIGHT = 5 * CARD_ROW_HEIGHT;
const clientHeight = Object.getOwnPropertyDescriptor(HTMLElement.prototype, "clientHeight");
function giveGridHeight() {
  Object.defineProperty(HTMLElement.prototype, "clientHeight", {
    configurable: true,
    get(this: HTMLElement) {
      return this.classList.contains("card-grid") ? VIEW_HEIGHT : 0;
    },
  });
}
const restoreHeights = () => clientHeight && Object.defineProperty(HTMLElement.prototype, "clientHeight", clientHeight);
const resizeTo = (width: number, inside = width) => act(async () => observers.forEach((report) => report(width, inside)));

// A source holding rows [0, held) of a query of `count` rows.
function source(count: number, held: number) {
  const rows = numberedRows(0, held);
  const ensureRange = vi.fn<(from: number, to: number) => void>();
  const source: InventoryRowSource = {
    query: {},
    state: "ready",
    result: null,
    error: null,
    count,
    rowAt: (index) => rows[index],
    ensureRange,
    orderedIds: async () => rows.map((row) => row.id),
  };
  return Object.assign(source, { ensureRange });
}

const cardRows = (container: HTMLElement) =>
  [...container.querySelectorAll(".card-grid__row")].map((row) =>
    [...row.children].map((card) => card.querySelector(".listing-card__title")?.textContent ?? "waiting"),
  );

let view: Mounted;
beforeEach(() => {
  resetStores();
  observers.length = 0;
  vi.stubGlobal("ResizeObserver", FakeResizeObserver);
  giveGridHeight();
});
afterEach(() => {
  vi.unstubAllGlobals();
  restoreHeights();
});

describe("CardGrid", () => {
  it("lays out four cards per row before the view is measured", async () => {
    view = await mount(<CardGrid source={source(10, 10)} />);
    expect(cardRows(view.container)).toEqual([
      ["0", "1", "2", "3"],
      ["4", "5", "6", "7"],
      ["8", "9"],
    ]);
  });

  it.each([
    [500, 2],
    [1200, 5],
    [100, 1],
  ])("re-lays the cards when the view becomes %i px wide", async (width, perRow) => {
    view = await mount(<CardGrid source={source(5, 5)} />);
    await resizeTo(width);
    expect(cardRows(view.container)[0]).toHaveLength(perRow);
  });

  it("counts the view's padding in its width", async () => {
    view = await mount(<CardGrid source={source(5, 5)} />);
    await resizeTo(1100, 1068);
    expect(cardRows(view.container)[0]).toHaveLength(5);
  });

  it("draws only the rows in view and a few beyond, and asks for their listings", async () => {
    const rows = source(100000, 100);
    view = await mount(<CardGrid source={rows} />);
    // Five rows in view and four beyond them.
    const drawn = cardRows(view.container);
    expect(drawn).toHaveLength(9);
    expect(rows.ensureRange).toHaveBeenLastCalledWith(0, 36);
  });

  it("asks for the listings of the rows scrolled to", async () => {
    const rows = source(100000, 100);
    view = await mount(<CardGrid source={rows} />);
    const grid = view.container.querySelector<HTMLElement>(".card-grid")!;
    await act(async () => {
      grid.scrollTop = CARD_ROW_HEIGHT * 1000;
      grid.dispatchEvent(new Event("scroll"));
    });
    // Row 1000 at the top: four rows back, five in view and four beyond, four cards each.
    expect(rows.ensureRange).toHaveBeenLastCalledWith(996 * 4, 1009 * 4);
  });

  it("holds a place for cards whose listings have not arrived", async () => {
    view = await mount(<CardGrid source={source(6, 2)} />);
    expect(cardRows(view.container)).toEqual([["0", "1", "waiting", "waiting"], ["waiting", "waiting"]]);
  });

  it("marks the selected listings' cards", async () => {
    view = await mount(<CardGrid source={source(4, 4)} />);
    await act(async () => useUI.getState().setSelected(["r2"]));
    const selected = [...view.container.querySelectorAll(".listing-card--selected .listing-card__title")];
    expect(selected.map((title) => title.textContent)).toEqual(["2"]);
  });
});
