// Journey: the Changes screen on the sample listings — the empty state, staged edits drawn as one
// card per listing, undoing one change (shown on hover), reverting a listing, undoing a bulk
// operation as a whole, and Clear all with its confirmation. Screenshots in both themes at the
// smallest window and a large one are kept as artefacts.
import assert from "node:assert/strict";
import { before, describe, it } from "node:test";
import { By } from "selenium-webdriver";
import { appForJourney, clickButton, inPage, waitForShell } from "./support/app.mjs";
import {
  button,
  clickOn,
  gone,
  goTo,
  located,
  saveScreenshotIn,
  sizeWindow,
  storeCall,
  textOf,
  useTheme,
} from "./support/screen-steps.mjs";

const EMPTY_TITLE = "Every edit lands here first";
const staged = async (driver) => (await storeCall(driver, "storeStatus")).changes;
const cardOf = (itemId) => `//article[contains(@class, "change-card")][.//p[starts-with(normalize-space(.), "${itemId} ·")]]`;
const rowOf = (itemId, label) => `${cardOf(itemId)}//li[contains(@class, "change-row")][.//span[normalize-space(.)="${label}"]]`;
const undoOpacity = async (driver, itemId, label) =>
  (
    await inPage(
      driver,
      `const row = document.evaluate(args[0], document, null, XPathResult.FIRST_ORDERED_NODE_TYPE, null).singleNodeValue;
       return getComputedStyle(row.querySelector(".change-row__undo")).opacity;`,
      rowOf(itemId, label),
    )
  ).value;

async function waitForStaged(driver, count) {
  await driver.wait(async () => (await staged(driver)) === count, 10_000, `staged changes did not become ${count}`);
}

describe("the Changes screen", () => {
  const app = appForJourney();
  let listings;

  before(async () => {
    await clickButton(app.driver, "Explore demo");
    await waitForShell(app.driver, "main");
    const { rows } = await storeCall(app.driver, "queryInventory", { query: {}, firstRows: 10 });
    listings = rows.map((row) => ({ id: row.id, itemId: row.imported.itemId }));
  });

  it("shows its empty state until something is staged, then one card per listing with before and after", async () => {
    const { driver } = app;
    await storeCall(driver, "clearChanges");
    await goTo(driver, "Changes");
    await located(driver, By.xpath(`//h2[normalize-space(.)="${EMPTY_TITLE}"]`));
    await saveScreenshotIn(driver, "changes", "changes-empty");

    const [first, second] = listings;
    for (const [listing, fieldPath, text] of [
      [first, "price", "12.34"],
      [first, "quantity", "7"],
      [second, "price", "15"],
    ]) {
      assert.deepEqual(await storeCall(driver, "setManualField", { listingId: listing.id, fieldPath, text }), { staged: true, refusal: null, cutToConfirm: null });
    }
    await located(driver, By.xpath(cardOf(second.itemId)));
    assert.deepEqual(await textOf(driver, ".page__description"), [
      "3 changes across 2 listings. Nothing is sent to eBay yet. · sample data",
    ]);
    // The newest group first.
    assert.deepEqual(
      (await textOf(driver, ".change-card__subtitle")).map((line) => line.split(" · ")[0]),
      [second.itemId, first.itemId],
    );
    assert.deepEqual(await textOf(driver, `.change-card .ui-badge--accent`), ["1", "2"]);
    assert.deepEqual(await textOf(driver, ".change-row__after"), ["15.00", "12.34", "7"]);
    // The undo buttons wait for the pointer.
    assert.equal(await undoOpacity(driver, first.itemId, "Quantity"), "0");
  });

  it("undoes one change from its row, shown under the pointer, and reverts a whole listing", async () => {
    const { driver } = app;
    const [first, second] = listings;
    // The pointer goes where the row is drawn, as a seller's would.
    await located(driver, By.xpath(rowOf(first.itemId, "Quantity")));
    const box = (
      await inPage(
        driver,
        `const row = document.evaluate(args[0], document, null, XPathResult.FIRST_ORDERED_NODE_TYPE, null).singleNodeValue;
         const { left, top, width, height } = row.getBoundingClientRect();
         return { x: Math.round(left + width / 2), y: Math.round(top + height / 2) };`,
        rowOf(first.itemId, "Quantity"),
      )
    ).value;
    // WebKit sets the hover state on a pointer that moves, not on one that jumps.
    const shown = async () => (await undoOpacity(driver, first.itemId, "Quantity")) === "1";
    const hovered = async () => {
      await driver.actions().move({ origin: "viewport", x: 5, y: 5 }).perform();
      await driver.actions().move({ origin: "viewport", x: box.x, y: box.y, duration: 200 }).perform();
      // The button fades in.
      return driver.wait(shown, 1_000).catch(() => false);
    };
    await driver.wait(hovered, 10_000, "the undo button did not show on hover");
    await clickOn(driver, By.xpath(`${rowOf(first.itemId, "Quantity")}//button[@aria-label="Undo this change"]`));
    await waitForStaged(driver, 2);
    await gone(driver, By.xpath(rowOf(first.itemId, "Quantity")));
    await located(driver, By.xpath(rowOf(first.itemId, "Price")));

    await clickOn(driver, By.xpath(`${cardOf(second.itemId)}//button[@aria-label="Revert all changes for this listing"]`));
    await waitForStaged(driver, 1);
    await gone(driver, By.xpath(cardOf(second.itemId)));
    assert.deepEqual(await textOf(driver, ".page__description"), [
      "1 change across 1 listing. Nothing is sent to eBay yet. · sample data",
    ]);
  });

  it("undoes a bulk operation as a whole, leaving the manual edit", async () => {
    const { driver } = app;
    const ids = listings.slice(2, 5).map((listing) => listing.id);
    const outcome = await storeCall(driver, "applyBulkEdit", {
      request: { kind: "price", listingIds: ids, controls: { priceMode: "increasePercent", percent: 10 } },
      confirmed: true,
    });
    assert.equal(outcome.step, "commit", outcome.message);
    const [operation] = (await storeCall(driver, "changeGroups", { from: 0, to: 1 })).bulkOperations;
    await located(driver, By.xpath(`//*[contains(@class, "bulk-operation__label")][normalize-space(.)="${operation.label}"]`));
    assert.deepEqual(await textOf(driver, ".bulk-operation__line"), ["3 listings · 3 changes"]);
    assert.equal((await textOf(driver, ".change-row .ui-badge--outline")).filter((text) => text === "bulk").length, 3);
    await saveScreenshotIn(driver, "changes", "with-bulk-operation");

    await clickOn(driver, button("Undo operation"));
    await waitForStaged(driver, 1);
    await gone(driver, By.css(".bulk-operation"));
    await driver.wait(async () => (await textOf(driver, ".change-card")).length === 1, 10_000, "the bulk cards stayed");
    await located(driver, By.xpath(rowOf(listings[0].itemId, "Price")));
  });

  it("clears every change only after its confirmation", async () => {
    const { driver } = app;
    await storeCall(driver, "setManualField", { listingId: listings[1].id, fieldPath: "title", text: "A better title" });
    await located(driver, By.xpath(cardOf(listings[1].itemId)));
    await clickOn(driver, button("Clear all"));
    await located(driver, By.css("[role=dialog]"));
    assert.deepEqual(await textOf(driver, "[role=dialog] h2"), ["Clear all pending changes?"]);
    assert.deepEqual(await textOf(driver, "[role=dialog] p"), [
      "This will remove 2 staged changes across 2 listings. Your original imported listings will remain unchanged.",
    ]);
    await clickOn(driver, button("Cancel"));
    await gone(driver, By.css("[role=dialog]"));
    assert.equal(await staged(driver), 2);

    await clickOn(driver, button("Clear all"));
    await clickOn(driver, button("Clear all changes"));
    await gone(driver, By.css("[role=dialog]"));
    await located(driver, By.xpath(`//h2[normalize-space(.)="${EMPTY_TITLE}"]`));
    assert.equal(await staged(driver), 0);
  });

  it("draws both themes in the smallest and a large window", async () => {
    const { driver } = app;
    await storeCall(driver, "setManualField", { listingId: listings[0].id, fieldPath: "price", text: "19.50" });
    await storeCall(driver, "setManualField", { listingId: listings[1].id, fieldPath: "quantity", text: "120" });
    await storeCall(driver, "setManualField", {
      listingId: listings[1].id,
      fieldPath: "title",
      text: "Apple iPhone 13 Pro 256GB Graphite Unlocked, boxed with charger, very good shape",
    });
    await storeCall(driver, "setManualField", { listingId: listings[1].id, fieldPath: "sku", text: "IP13P-256-GR-02" });
    await storeCall(driver, "applyBulkEdit", {
      request: { kind: "price", listingIds: listings.slice(2, 6).map((l) => l.id), controls: { priceMode: "decreasePercent", percent: 5 } },
      confirmed: true,
    });
    for (const theme of ["dark", "light"]) {
      await useTheme(driver, theme);
      await waitForShell(driver, "main");
      for (const [name, width, height] of [
        ["smallest", 1100, 600],
        ["large", 1600, 1000],
      ]) {
        await sizeWindow(driver, width, height);
        await goTo(driver, "Changes");
        await located(driver, By.css(".change-card"));
        await saveScreenshotIn(driver, "changes", `changes-${theme}-${name}`);
        const sideways = await inPage(driver, `const s = document.querySelector(".changes-screen"); return s.scrollWidth - s.clientWidth;`);
        assert.equal(sideways.value, 0, "the screen scrolls sideways");
      }
    }
    await storeCall(driver, "clearChanges");
  });
});
