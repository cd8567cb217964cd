import { act } from "react";
import { afterEach, describe, expect, it } from "vitest";
import { installBridge, mount, resetStores, type Mounted } from "../shell/test-support";
import { useUI } from "../state/ui-state";
import { InventoryView } from "./inventory-view";

let view: Mounted | undefined;
afterEach(() => {
  view?.unmount();
  delete window.__OZLYN__;
});

const QUERY = "plugin:store|queryInventory";

const values = (fields: Record<string, unknown>) => ({
  title: "",
  itemId: "",
  sku: "",
  price: "",
  quantity: 0,
  currency: "USD",
  condition: "",
  categoryName: "",
  status: "active",
  localStatus: "",
  createdAt: "",
  ...fields,
});

const row = (id: string, title: string, price: string) => ({
  id,
  imported: values({ title, itemId: `1${id}`, price: "1.00" }),
  effective: values({ title, itemId: `1${id}`, price, quantity: 2 }),
});

function answer(count: number, rows: unknown[]) {
  return () => ({ count, rows });
}

describe("InventoryView", () => {
  it("asks for the first 50 rows of the current search, filters and order", async () => {
    resetStores();
    useUI.getState().setSearch("iphone");
    useUI.getState().setFilters({ hasChanges: "yes" });
    useUI.getState().setSort("price", "asc");
    const bridge = installBridge({ [QUERY]: answer(0, []) });
    view = await mount(<InventoryView />);
    expect(bridge.calls(QUERY)).toEqual([
      {
        query: {
          search: "iphone",
          filters: { ...useUI.getState().filters, hasChanges: "yes" },
          sort: { key: "price", direction: "asc" },
        },
        firstRows: 50,
      },
    ]);
  });

  it("shows the count and the rows' effective values, and a row opens its listing", async () => {
    resetStores();
    installBridge({ [QUERY]: answer(1234, [row("a", "Pixel 7", "199.00"), row("b", "Galaxy S21", "")]) });
    view = await mount(<InventoryView />);
    const { container } = view;
    expect(container.querySelector(".inventory-view__count")?.textContent).toBe("1,234 listings");
    const cells = [...container.querySelectorAll("tbody tr")].map((tr) =>
      [...tr.querySelectorAll("td")].map((td) => td.textContent),
    );
    expect(cells).toEqual([
      ["Pixel 7", "1a", "199.00 USD", "2", "active"],
      ["Galaxy S21", "1b", "", "2", "active"],
    ]);
    await act(async () => container.querySelectorAll<HTMLElement>("tbody tr")[1].click());
    expect(useUI.getState().activeListingId).toBe("b");
  });

  it.each([
    ["listings", true],
    ["changes", true],
    ["all", true],
    ["history", false],
  ])("a store change of %s asks again: %s", async (slice, again) => {
    resetStores();
    const bridge = installBridge({ [QUERY]: answer(0, []) });
    view = await mount(<InventoryView />);
    await act(async () => bridge.raise("ozlyn:store-changed", { version: 2, slices: [slice] }));
    expect(bridge.calls(QUERY)).toHaveLength(again ? 2 : 1);
  });

  it("asks again when the search changes and shows a failure in plain words", async () => {
    resetStores();
    const bridge = installBridge({ [QUERY]: () => Promise.reject("invoke failed") });
    view = await mount(<InventoryView />);
    expect(view.container.querySelector("[role=alert]")?.textContent).toBe(
      "Ozlyn couldn’t complete that action. Please try again.",
    );
    await act(async () => useUI.getState().setSearch("x"));
    expect(bridge.calls(QUERY)).toHaveLength(2);
  });
});
