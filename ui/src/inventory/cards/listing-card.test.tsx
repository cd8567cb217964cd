import { act } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { InventoryRow } from "../../api/store-inventory";
import {
  buttonNamed,
  click,
  hasButtonNamed,
  mount,
  resetStores,
  toastTexts,
  type Mounted,
} from "../../test-support/app-harness";
import { useUI } from "../../state/ui-state";
import { inventoryRow, rowValues } from "../../test-support/row-fixtures";
import { ListingCard } from "./listing-card";

let view: Mounted;
beforeEach(() => resetStores());
afterEach(() => {
  vi.unstubAllGlobals();
});

const show = async (row: InventoryRow, selected = false) => {
  view = await mount(<ListingCard row={row} selected={selected} />);
  return view.container;
};
const badges = (card: HTMLElement) =>
  [...card.querySelectorAll(".ui-badge")].map((b) => [
    b.textContent,
    b.className.replace(/.*ui-badge--/, ""),
    b.getAttribute("title"),
  ]);

const phone = inventoryRow(
  "ls_1",
  {
    imported: rowValues({ title: "iPhone 13", itemId: "123456789012", localStatus: "ok" }),
    image: "https://i.ebayimg.com/a.jpg",
    specSummary: "iPhone 13 · 128GB · Blue",
    photoCount: 3,
  },
  { title: "iPhone 13 Pro", priceText: "$412.50", quantity: 2 },
);

describe("ListingCard", () => {
  it("shows the effective listing with its thumbnail, price and photo count", async () => {
    const card = await show(phone);
    expect(card.querySelector(".listing-card__title")?.textContent).toBe("iPhone 13 Pro");
    expect(card.querySelector(".listing-card__summary")?.textContent).toBe("iPhone 13 · 128GB · Blue");
    expect(card.querySelector(".listing-card__price")?.textContent).toBe("$412.50 × 2");
    expect(card.querySelector(".listing-card__photos")?.textContent).toBe("📷 3 photos");
    expect(card.querySelector("img")?.getAttribute("src")).toBe("https://i.ebayimg.com/a.jpg");
  });

  it.each([
    { name: "an item ID and a status", itemId: "123456789012", status: "active", shown: ["123456789012", "Active"] },
    { name: "a status without an item ID", itemId: "", status: "ended", shown: ["Ended"] },
    { name: "no status", itemId: "99", status: "", shown: ["99", "Not set"] },
  ])("names the listing on eBay: $name", async ({ itemId, status, shown }) => {
    const card = await show({ ...phone, imported: rowValues({ title: "iPhone 13", itemId, status, localStatus: "ok" }) });
    expect([...card.querySelectorAll(".listing-card__identity > span")].map((part) => part.textContent)).toEqual(shown);
  });

  it("leaves out the thumbnail without a web image and the photo line for one photo", async () => {
    const card = await show({ ...phone, image: null, photoCount: 1 });
    expect(card.querySelector(".ui-thumbnail")).toBeNull();
    expect(card.querySelector(".listing-card__photos")).toBeNull();
  });

  it.each<[string, Partial<InventoryRow>, string, (string | null)[][]]>([
    ["a clean listing", {}, "ok", []],
    ["one change", { isDirty: true, changeCount: 1 }, "ok", [["1 change", "accent", null]]],
    ["several changes", { isDirty: true, changeCount: 4 }, "ok", [["4 changes", "accent", null]]],
    ["an updated listing", {}, "updated", [["updated", "success", null]]],
    ["a rejected listing", {}, "rejected", [["rejected", "warning", null]]],
    [
      "an error and a warning",
      {
        errorCount: 1,
        warningCount: 1,
        issues: [
          { field: "price", code: "price-missing", message: "Price is required", severity: "error" },
          { field: "title", code: "title-long", message: "Title is long", severity: "warning" },
        ],
      },
      "ok",
      [["2 issues", "danger", "Price is required; Title is long"]],
    ],
    [
      "only a warning",
      {
        warningCount: 1,
        issues: [{ field: "sku", code: "sku-missing", message: "No SKU", severity: "warning" }],
      },
      "ok",
      [["1 issue", "warning", "No SKU"]],
    ],
  ])("badges for %s", async (_name, fields, localStatus, expected) => {
    const card = await show({ ...phone, ...fields, imported: { ...phone.imported, localStatus } });
    expect(badges(card)).toEqual(expected);
  });

  it("opens the listing on a click, the keyboard's Enter and Space come with the button", async () => {
    const card = await show(phone);
    const open = card.querySelector<HTMLButtonElement>("button.listing-card__open")!;
    expect(open.type).toBe("button");
    await click(open);
    expect(useUI.getState().activeListingId).toBe("ls_1");
  });

  it("toggles the selection from its check box without opening the listing", async () => {
    const card = await show(phone);
    const box = card.querySelector<HTMLInputElement>('input[aria-label="Select iPhone 13 Pro"]')!;
    await click(box);
    expect(useUI.getState().selectedIds).toEqual(["ls_1"]);
    expect(useUI.getState().activeListingId).toBeNull();
  });

  it("marks a selected card and ticks its box", async () => {
    const card = await show(phone, true);
    expect(card.querySelector(".listing-card")?.classList.contains("listing-card--selected")).toBe(true);
    expect(card.querySelector<HTMLInputElement>(".listing-card__select")!.checked).toBe(true);
  });

  it("copies the imported item ID without opening the listing", async () => {
    const writeText = vi.fn(async () => {});
    vi.stubGlobal("navigator", { ...navigator, clipboard: { writeText } });
    const card = await show(phone);
    await click(buttonNamed(card, "Copy item ID"));
    await act(async () => {});
    expect(writeText).toHaveBeenCalledWith("123456789012");
    expect(toastTexts()).toEqual([["success", "Item ID copied"]]);
    expect(useUI.getState().activeListingId).toBeNull();
  });

  it("says so when the clipboard refuses, instead of claiming the copy", async () => {
    const refused = async () => Promise.reject(new DOMException("Write permission denied.", "NotAllowedError"));
    vi.stubGlobal("navigator", { ...navigator, clipboard: { writeText: refused } });
    const card = await show(phone);
    await click(buttonNamed(card, "Copy item ID"));
    await act(async () => {});
    expect(toastTexts()).toEqual([["error", "Ozlyn couldn’t copy the item ID. Please try again."]]);
  });

  it("offers no copy for a listing without an item ID", async () => {
    const card = await show({ ...phone, imported: { ...phone.imported, itemId: "" } });
    expect(hasButtonNamed(card, "Copy item ID")).toBe(false);
  });
});
