import { act } from "react";
import { describe, expect, it } from "vitest";
import { useUI } from "../state/ui-state";
import { itemLine } from "../detail/detail-header";
import { listingDetail } from "../test-support/detail-fixture";
import { ListingDrawer } from "./listing-drawer";
import { buttonNamed, installBridge, mount, resetStores, type FakeBridge } from "../test-support/app-harness";

const DETAIL = "plugin:store|listingDetail";

const drawer = () => document.querySelector<HTMLElement>("[role=dialog]");

async function openDrawer(answer: (args: unknown) => unknown): Promise<FakeBridge> {
  resetStores();
  const bridge = installBridge({ [DETAIL]: answer });
  await mount(<ListingDrawer />);
  await act(async () => useUI.getState().openListing("l1"));
  return bridge;
}

describe("listing item line", () => {
  it.each([
    ["without a SKU", { itemId: "1255", sku: "" }, "1255"],
    ["with a SKU", { itemId: "1255", sku: "IP12-BLU" }, "1255 · SKU IP12-BLU"],
  ])("%s", (_name, fields, text) => {
    expect(itemLine(fields)).toBe(text);
  });
});

describe("ListingDrawer", () => {
  it("is closed while no listing is open", async () => {
    resetStores();
    installBridge({});
    await mount(<ListingDrawer />);
    expect(drawer()).toBeNull();
  });

  it("opens as a dialog named Listing details with the listing's header", async () => {
    const bridge = await openDrawer(() => listingDetail({ sku: "IP12-BLU", pendingBadge: "2 pending changes" }));
    const panel = drawer();
    expect(panel?.getAttribute("aria-labelledby")).toBeTruthy();
    expect(document.getElementById(panel!.getAttribute("aria-labelledby")!)?.textContent).toBe("Listing details");
    expect(panel?.querySelector(".detail-header__title")?.textContent).toBe("Apple iPhone 12 64GB Blue");
    expect(panel?.querySelector(".detail-header__price")?.textContent).toBe("$249.00");
    const description = document.getElementById(panel!.getAttribute("aria-describedby")!);
    expect(description?.textContent).toBe("125512345678 · SKU IP12-BLU Active");
    expect(panel?.textContent).toContain("2 pending changes");
    expect(bridge.calls(DETAIL)).toEqual([{ listingId: "l1" }]);
  });

  it.each([
    ["Escape", () => document.activeElement?.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true }))],
    ["the close button", () => buttonNamed(drawer()!, "Close").click()],
    [
      "a click on the dim area",
      () => {
        const dim = document.querySelector<HTMLElement>(".listing-drawer__dim")!;
        dim.dispatchEvent(new PointerEvent("pointerdown", { bubbles: true }));
        dim.click();
      },
    ],
  ])("closes the listing on %s", async (_name, close) => {
    await openDrawer(() => listingDetail({}));
    expect(drawer()).not.toBeNull();
    // The outside-click listener is attached a tick after opening.
    await act(() => new Promise((resolve) => setTimeout(resolve, 0)));
    await act(async () => close());
    expect(useUI.getState().activeListingId).toBeNull();
    expect(drawer()).toBeNull();
  });

  it("asks again when the listing's changes change, and not for other slices", async () => {
    let price = "$249.00";
    const bridge = await openDrawer(() => listingDetail({ priceText: price }));
    price = "$199.00";
    await act(async () => bridge.raise("ozlyn:store-changed", { version: 2, slices: ["history"] }));
    expect(bridge.calls(DETAIL)).toHaveLength(1);
    await act(async () => bridge.raise("ozlyn:store-changed", { version: 3, slices: ["changes"] }));
    expect(bridge.calls(DETAIL)).toHaveLength(2);
    expect(drawer()?.querySelector(".detail-header__price")?.textContent).toBe("$199.00");
  });

  it.each([
    ["an unknown listing", () => null, "This listing is no longer in this workspace."],
    ["a failed query", () => Promise.reject("invoke failed"), "Ozlyn couldn’t complete that action. Please try again."],
  ])("says so for %s", async (_name, answer, text) => {
    await openDrawer(answer);
    expect(drawer()?.querySelector(".listing-editor__message")?.textContent).toBe(text);
  });

  it("shows the newly opened listing when another one is opened", async () => {
    const bridge = await openDrawer((args) => listingDetail({ title: (args as { listingId: string }).listingId === "l2" ? "Second" : "First" }));
    await act(async () => useUI.getState().openListing("l2"));
    expect(bridge.calls(DETAIL)).toEqual([{ listingId: "l1" }, { listingId: "l2" }]);
    expect(drawer()?.querySelector(".detail-header__title")?.textContent).toBe("Second");
  });
});
