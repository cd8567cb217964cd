import { act } from "react";
import { describe, expect, it } from "vitest";
import { buttonNamed, click } from "../test-support/app-harness";
import { useUI } from "../state/ui-state";
import { listingDetail } from "../test-support/detail-fixture";
import {
  control,
  DETAIL,
  OPEN_URL,
  openEditor,
  panel,
  pressKey,
  tabNamed,
  typeInto,
  UNDO_LISTING,
  type Editor,
} from "../test-support/editor-harness";

let editor: Editor | undefined;
const tabs = () => [...panel().querySelectorAll<HTMLElement>("[role=tab]")];
const pendingMarks = () =>
  tabs().map((tab) => {
    const mark = tab.querySelector(".detail-tabs__pending");
    return mark ? `${mark.textContent} (${mark.getAttribute("title")})` : null;
  });

describe("the tab row", () => {
  it("names the tabs in order and selects Essentials at first", async () => {
    editor = await openEditor(() => listingDetail());
    expect(control("[role=tablist]").getAttribute("aria-label")).toBe("Listing editor tabs");
    expect(tabs().map((tab) => tab.textContent)).toEqual(["Essentials", "Photos", "Item specifics", "Raw data"]);
    expect(tabs().map((tab) => tab.getAttribute("aria-selected"))).toEqual(["true", "false", "false", "false"]);
  });

  it.each([
    ["a change of images only", { essentials: 0, photos: 1, itemSpecifics: 0 }, [null, "1 (1 pending change in this tab)", null, null]],
    [
      "changes in every counted tab",
      { essentials: 3, photos: 0, itemSpecifics: 2 },
      ["3 (3 pending changes in this tab)", null, "2 (2 pending changes in this tab)", null],
    ],
  ])("counts pending changes per tab for %s", async (_name, tabCounts, marks) => {
    editor = await openEditor(() => listingDetail({ tabCounts }));
    expect(pendingMarks()).toEqual(marks);
  });

  it("shows the photo count on the Photos tab", async () => {
    editor = await openEditor(() => listingDetail({ photos: ["https://a/1.jpg", "https://a/2.jpg"], photoCount: 2 }));
    expect(tabNamed("Photos").querySelector(".ui-badge")?.textContent).toBe("2");
    // Spoken as "Photos 2", not "Photos2".
    expect(tabNamed("Photos").textContent).toBe("Photos 2");
  });

  it.each([
    ["ArrowRight", "Photos"],
    ["ArrowLeft", "Raw data"],
    ["End", "Raw data"],
  ])("moves from Essentials with %s", async (key, selected) => {
    editor = await openEditor(() => listingDetail());
    await pressKey(tabs()[0], key);
    expect(tabNamed(selected).getAttribute("aria-selected")).toBe("true");
    expect(document.activeElement).toBe(tabNamed(selected));
  });

  it("keeps the tab and the typed photo address when another listing opens", async () => {
    editor = await openEditor(({ listingId }) => listingDetail({ listingId, title: `Listing ${listingId}` }));
    await click(tabNamed("Photos"));
    await typeInto(control("input[aria-label='Photo URL']"), "https://i.example.com/x");
    await act(async () => useUI.getState().openListing("l2"));
    expect(editor.bridge.calls(DETAIL)).toEqual([{ listingId: "l1" }, { listingId: "l2" }]);
    expect(control(".detail-header__title").textContent).toBe("Listing l2");
    expect(tabNamed("Photos").getAttribute("aria-selected")).toBe("true");
    expect(control("input[aria-label='Photo URL']").value).toBe("https://i.example.com/x");
  });

  it("starts again on Essentials with an empty photo address after the drawer closed", async () => {
    editor = await openEditor(() => listingDetail());
    await click(tabNamed("Photos"));
    await typeInto(control("input[aria-label='Photo URL']"), "https://i.example.com/x");
    await act(async () => useUI.getState().closeListing());
    await act(async () => useUI.getState().openListing("l1"));
    expect(tabNamed("Essentials").getAttribute("aria-selected")).toBe("true");
    await click(tabNamed("Photos"));
    expect(control("input[aria-label='Photo URL']").value).toBe("");
  });
});

describe("the raw data tab", () => {
  it.each([
    ["stored columns", [{ name: "Start price", value: "249" }], "Start price249"],
    ["no stored columns", [], "No raw columns stored for this import."],
  ])("shows %s only once opened", async (_name, rawColumns, text) => {
    editor = await openEditor(() => listingDetail({ rawColumns }));
    await click(tabNamed("Raw data"));
    const toggle = buttonNamed(panel(), "Raw marketplace values");
    expect(toggle.getAttribute("aria-expanded")).toBe("false");
    expect(panel().textContent).not.toContain(text);
    await click(toggle);
    expect(panel().textContent).toContain(text);
  });
});

describe("the header and footer", () => {
  it.each([
    ["a clean listing", { dirty: false }, true, "No pending changes"],
    ["a dirty listing", { dirty: true, pendingCount: 2, footerText: "2 pending changes" }, false, "2 pending changes"],
  ])("revert all for %s", async (_name, fields, disabled, footer) => {
    editor = await openEditor(() => listingDetail(fields));
    const revertAll = buttonNamed(panel(), "Revert all changes for this listing");
    expect(revertAll.disabled).toBe(disabled);
    expect(control(".detail-footer__text").textContent).toBe(footer);
    await click(revertAll);
    expect(editor.bridge.calls(UNDO_LISTING)).toEqual(disabled ? [] : [{ listingId: "l1" }]);
  });

  it.each([
    ["a clean listing", {}, []],
    ["pending changes", { pendingBadge: "2 pending changes" }, [["accent", "2 pending changes"]]],
    [
      "errors",
      { pendingBadge: "1 pending change", issueBadge: "2 errors", issueTone: "danger" as const },
      [
        ["accent", "1 pending change"],
        ["danger", "2 errors"],
      ],
    ],
    ["warnings only", { issueBadge: "1 warning", issueTone: "warning" as const }, [["warning", "1 warning"]]],
  ])("header badges for %s", async (_name, fields, badges) => {
    editor = await openEditor(() => listingDetail(fields));
    const drawn = [...panel().querySelectorAll(".detail-header__badges .ui-badge")].map((badge) => [
      badge.className.replace(/.*ui-badge--/, ""),
      badge.textContent,
    ]);
    expect(drawn).toEqual(badges);
  });

  it("tells on focus how many changes revert all drops", async () => {
    editor = await openEditor(() =>
      listingDetail({ dirty: true, pendingCount: 2, revertAllTooltip: "Revert all changes (2 changes)" }),
    );
    const revertAll = buttonNamed(panel(), "Revert all changes for this listing");
    expect(revertAll.title).toBe("Revert all changes for this listing");
    await act(async () => revertAll.focus());
    expect(document.querySelector(".ui-tooltip")?.textContent).toContain("Revert all changes (2 changes)");
  });

  it("draws the header thumbnail from the first web image", async () => {
    editor = await openEditor(() => listingDetail({ thumbnail: "https://i.example.com/a.jpg" }));
    expect(control(".detail-header img").getAttribute("src")).toBe("https://i.example.com/a.jpg");
  });

  it.each([
    ["no pending changes", 0, "View in changes"],
    ["3 pending changes", 3, "View in changes 3"],
  ])("goes to the changes screen and closes the drawer from View in changes with %s", async (_name, pendingCount, text) => {
    editor = await openEditor(() => listingDetail({ pendingCount }));
    const viewChanges = [...panel().querySelectorAll("button")].find((b) => b.textContent?.startsWith("View in changes"))!;
    expect(viewChanges.textContent).toBe(text);
    await click(viewChanges);
    expect(useUI.getState().route).toBe("changes");
    expect(useUI.getState().activeListingId).toBeNull();
  });

  it.each([
    ["with a link", "https://www.ebay.com/itm/125512345678", false, [{ url: "https://www.ebay.com/itm/125512345678" }]],
    ["without a link", null, true, []],
  ])("View on eBay %s", async (_name, link, disabled, opened) => {
    editor = await openEditor(() => listingDetail({ link }));
    const viewOnEbay = buttonNamed(panel(), "View on eBay");
    expect(viewOnEbay.disabled).toBe(disabled);
    await click(viewOnEbay);
    expect(editor.bridge.calls(OPEN_URL)).toEqual(opened);
  });
});
