// Journey: the Listings screen on the sample listings — search and filters, a Shift range from
// the keyboard, the inline price editor, a bulk price change undone with Ctrl+Z, and the
// listing drawer's price field and photo rules.
import assert from "node:assert/strict";
import { beforeEach, describe, it } from "node:test";
import { By, Key, until } from "selenium-webdriver";
import { appForJourney, clickButton, inPage, routeTitle, saveScreenshot, toastTexts, waitForShell } from "./support/app.mjs";
import { retype, rowsOf, stagedChanges, store } from "./support/store.mjs";

const visibleLine = async (driver) =>
  (await inPage(driver, `return document.querySelector(".status-bar > span")?.textContent ?? "";`)).value;

async function waitFor(driver, check, message) {
  await driver.wait(async () => check(), 15_000, message);
}

// Clicks what `find` gives once it takes the click: after the store answers, the rows are drawn
// again, and for a moment an element may be replaced or not yet interactable.
async function clickWhenReady(driver, find) {
  const settling = new Set(["ElementNotInteractableError", "StaleElementReferenceError", "ElementClickInterceptedError"]);
  await driver.wait(
    async () => {
      try {
        await (await find()).click();
        return true;
      } catch (error) {
        if (settling.has(error.name)) return false;
        throw error;
      }
    },
    10_000,
    "the element never took the click",
  );
}

async function typeInto(driver, element, text) {
  await element.click();
  await element.sendKeys(Key.chord(Key.CONTROL, "a"), Key.BACK_SPACE);
  if (text) await element.sendKeys(text);
}

describe("the Listings screen", () => {
  const app = appForJourney();

  beforeEach(async () => {
    if ((await waitForShell(app.driver)) === "welcome") {
      await clickButton(app.driver, "Explore demo");
      await waitForShell(app.driver, "main");
    }
    if ((await routeTitle(app.driver)) !== "Listings") {
      await app.driver.findElement(By.xpath(`//nav//button[starts-with(normalize-space(.), "Listings")]`)).click();
    }
    await store(app.driver, "clearChanges");
    await waitFor(app.driver, async () => (await visibleLine(app.driver)).endsWith("listings visible"), "no status bar");
  });

  it("searches and filters by the imported values, and clears them", async () => {
    const { driver } = app;
    const total = (await rowsOf(driver)).length;
    const search = await driver.findElement(By.css(`input[aria-label="Search listings"]`));
    await typeInto(driver, search, "pixel");
    const pixels = (await rowsOf(driver, { search: "pixel" })).length;
    assert.ok(pixels > 0 && pixels < total);
    await waitFor(driver, async () => (await visibleLine(driver)) === `${pixels} of ${total} listings visible`, "search did not narrow");
    await typeInto(driver, search, "");

    const [first] = await rowsOf(driver);
    await store(driver, "setManualField", { listingId: first.id, fieldPath: "price", value: "12.34" });
    await driver.findElement(By.xpath(`//*[contains(@class, "filter-bar")]//button[normalize-space(.)="Changes"]`)).click();
    await driver.findElement(By.xpath(`//*[@role="radio" or self::button][normalize-space(.)="No changes"]`)).click();
    await waitFor(driver, async () => (await visibleLine(driver)) === `${total - 1} of ${total} listings visible`, "No changes did not hide the dirty listing");
    await driver.actions().sendKeys(Key.ESCAPE).perform();
    await driver.wait(until.elementLocated(By.xpath(`//button[normalize-space(.)="Has changes"]`)), 5_000);
    await clickButton(driver, "Clear 1");
    await waitFor(driver, async () => (await visibleLine(driver)) === `${total} of ${total} listings visible`, "Clear did not reset the filters");

    await typeInto(driver, search, "zzzz no such listing");
    await driver.wait(until.elementLocated(By.xpath(`//*[normalize-space(.)="Nothing matches your filters"]`)), 5_000);
    await clickButton(driver, "Clear search & filters");
    await waitFor(driver, async () => (await visibleLine(driver)) === `${total} of ${total} listings visible`, "the search stayed");
  });

  it("selects a range with Shift and the arrow keys", async () => {
    const { driver } = app;
    await inPage(driver, `document.querySelector("[role=grid]").focus();`);
    await driver.actions().sendKeys(Key.ARROW_DOWN).perform();
    await driver.actions().keyDown(Key.SHIFT).sendKeys(Key.ARROW_DOWN, Key.ARROW_DOWN).keyUp(Key.SHIFT).perform();
    const header = await driver.wait(until.elementLocated(By.css(".selection-header")), 5_000);
    await waitFor(driver, async () => (await header.getText()).includes("3 selected"), "three rows were not selected");
    await saveScreenshot(driver, "inventory-range-selected");
    await driver.findElement(By.css(`.selection-header button[title="Back to all listings"], .selection-header button[aria-label="Back to all listings"]`)).click();
  });

  it("stages a price typed in the table as money, and nothing after Escape", async () => {
    const { driver } = app;
    const [first] = await rowsOf(driver);
    const cells = await driver.wait(until.elementsLocated(By.css(".price-cell")), 5_000);
    await cells[0].click();
    await driver.wait(until.elementLocated(By.css(`input[aria-label="Price of ${first.effective.title}"]`)), 5_000);
    await retype(driver, "12.5", Key.ENTER);
    await waitFor(driver, async () => (await rowsOf(driver))[0].effective.price === "12.50", "12.5 was not staged as 12.50");

    await (await driver.findElements(By.css(".price-cell")))[0].click();
    await driver.wait(until.elementLocated(By.css(`input[aria-label="Price of ${first.effective.title}"]`)), 5_000);
    await retype(driver, "99", Key.ESCAPE);
    await driver.sleep(500);
    assert.equal((await rowsOf(driver))[0].effective.price, "12.50");
    assert.equal(await stagedChanges(driver), 1);
  });

  it("lowers three prices by 10 % in the bulk dialog, and Ctrl+Z undoes all three", async () => {
    const { driver } = app;
    const rowBoxes = By.css(".inventory-table__body input[type=checkbox]");
    await driver.wait(until.elementsLocated(rowBoxes), 5_000);
    for (const index of [0, 1, 2]) await clickWhenReady(driver, async () => (await driver.findElements(rowBoxes))[index]);
    await driver.findElement(By.xpath(`//*[contains(@class, "selection-bar")]//button[normalize-space(.)="Price"]`)).click();
    await clickButton(driver, "\u2212 %");
    const apply = await driver.wait(until.elementLocated(By.xpath(`//button[starts-with(normalize-space(.), "Apply 3 changes")]`)), 8_000);
    await saveScreenshot(driver, "inventory-bulk-preview");
    await driver.wait(until.elementIsEnabled(apply), 5_000);
    await apply.click();
    await waitFor(driver, async () => (await stagedChanges(driver)) === 3, "the bulk change was not staged");

    await driver.wait(until.stalenessOf(apply), 5_000);
    await driver.actions().keyDown(Key.CONTROL).sendKeys("z").keyUp(Key.CONTROL).perform();
    await waitFor(driver, async () => (await toastTexts(driver)).includes("Undo last change"), "no undo toast");
    assert.equal(await stagedChanges(driver), 0);
  });

  it("edits a price in the drawer, reverts it by its link, and keeps photos to web addresses", async () => {
    const { driver } = app;
    const titles = By.css(".title-cell__title");
    await driver.wait(until.elementsLocated(titles), 5_000);
    await clickWhenReady(driver, async () => (await driver.findElements(titles))[1]);
    const price = await driver.wait(until.elementLocated(By.xpath(`//label[normalize-space(.)="Price"]`)), 5_000);
    await driver.findElement(By.id(await price.getAttribute("for"))).click();
    await retype(driver, "123.45", Key.TAB);
    const revert = await driver.wait(until.elementLocated(By.css(`[aria-label^="Revert to original value"]`)), 5_000);
    assert.equal(await stagedChanges(driver), 1);
    await saveScreenshot(driver, "inventory-drawer-price-changed");
    await revert.click();
    await waitFor(driver, async () => (await stagedChanges(driver)) === 0, "the revert link did not revert");

    await driver.findElement(By.xpath(`//*[@role="tab"][starts-with(normalize-space(.), "Photos")]`)).click();
    const address = await driver.wait(until.elementLocated(By.css(`input[aria-label="Photo URL"]`)), 5_000);
    await address.click();
    await retype(driver, "ftp://example.com/photo.jpg", Key.ENTER);
    await waitFor(driver, async () => (await toastTexts(driver)).includes("Enter a full image URL starting with http:// or https://"), "ftp was not refused");
    assert.equal(await stagedChanges(driver), 0);
    await retype(driver, "https://example.com/extra-photo.jpg", Key.ENTER);
    await waitFor(driver, async () => (await stagedChanges(driver)) === 1, "the https photo was not staged");
    await saveScreenshot(driver, "inventory-drawer-photos");
    await driver.actions().sendKeys(Key.ESCAPE).perform();
  });
});
