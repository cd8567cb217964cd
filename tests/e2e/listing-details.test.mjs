// Journey: the details a seller meets while editing on the Listings screen — a changed quantity
// in the narrow Qty column, the faint "None" of the Modified column, what the listing drawer says
// about a refused or suspect price, the drawer's footer under a toast, the page taking clicks as
// soon as Escape closes the drawer, and what the cards show.
import assert from "node:assert/strict";
import { afterEach, before, describe, it } from "node:test";
import { By, Key, until } from "selenium-webdriver";
import { appForJourney, clickButton, inPage, routeTitle, saveScreenshot, toastTexts, waitForShell } from "./support/app.mjs";
import { retype, rowsOf, stagedChanges, store } from "./support/store.mjs";

async function waitFor(driver, check, message) {
  await driver.wait(async () => check(), 15_000, message);
}

// The page's own measure of an element: its box, and the computed value of some properties.
const measure = (driver, selector, properties = []) =>
  inPage(
    driver,
    `const element = document.querySelector(args[0]);
     if (!element) return null;
     const { left, right, top, bottom, height } = element.getBoundingClientRect();
     const style = getComputedStyle(element);
     return { left, right, top, bottom, height, ...Object.fromEntries(args[1].map((name) => [name, style.getPropertyValue(name)])) };`,
    selector,
    properties,
  ).then((r) => {
    assert.equal(r.ok, true, r.error);
    return r.value;
  });

const rowCell = (index, column) => `.table-row[data-index="${index}"] .table-cell--${column}`;

async function openDrawerOn(driver, title) {
  await driver.findElement(By.xpath(`//*[contains(@class, "title-cell__title")][normalize-space(.)=${JSON.stringify(title)}]`)).click();
  await driver.wait(until.elementLocated(By.css(".listing-drawer")), 5_000);
}

async function priceField(driver) {
  const label = await driver.wait(until.elementLocated(By.xpath(`//label[normalize-space(.)="Price"]`)), 5_000);
  return driver.findElement(By.id(await label.getAttribute("for")));
}

async function closeDrawer(driver) {
  await driver.actions().sendKeys(Key.ESCAPE).perform();
  await driver.wait(async () => (await driver.findElements(By.css(".listing-drawer"))).length === 0, 5_000);
}

describe("details of editing listings", () => {
  const app = appForJourney();
  let rows;

  before(async () => {
    const { driver } = app;
    if ((await waitForShell(driver)) === "welcome") {
      await clickButton(driver, "Explore demo");
      await waitForShell(driver, "main");
    }
    await driver.manage().window().setRect({ width: 1100, height: 600 });
    await driver.wait(until.elementLocated(By.css(".table-row[data-index='0'] .quantity-cell")), 10_000);
    rows = await rowsOf(driver);
  });

  // Each test starts on the table with nothing staged, whatever the one before left.
  afterEach(async () => {
    const { driver } = app;
    if ((await driver.findElements(By.css(".listing-drawer"))).length > 0) await closeDrawer(driver);
    await store(driver, "clearChanges");
  });

  it("shows a changed quantity whole in the 80 px Qty column, and Modified 'None' faint", async () => {
    const { driver } = app;
    const [first] = rows;
    assert.notEqual(first.effective.quantity, 120);
    await driver.findElement(By.css(`${rowCell(0, "quantity")} .quantity-cell`)).click();
    await driver.wait(until.elementLocated(By.css(`input[aria-label="Quantity of ${first.effective.title}"]`)), 5_000);
    await retype(driver, "120", Key.ENTER);
    await waitFor(driver, async () => (await stagedChanges(driver)) === 1, "120 was not staged");
    const cellText = async () => (await inPage(driver, `return document.querySelector(args[0])?.textContent ?? "";`, rowCell(0, "quantity"))).value;
    await waitFor(driver, async () => (await cellText()).includes("(was"), "the cell does not show the change");

    // Every piece of text in the cell starts inside it: nothing is cut at its start.
    const cut = await inPage(
      driver,
      `const cell = document.querySelector(args[0]);
       const edge = cell.getBoundingClientRect().left;
       const texts = document.createTreeWalker(cell, NodeFilter.SHOW_TEXT);
       const starts = [];
       for (let text = texts.nextNode(); text; text = texts.nextNode()) {
         if (!text.textContent.trim()) continue;
         const range = document.createRange();
         range.selectNodeContents(text);
         starts.push([text.textContent, range.getBoundingClientRect().left - edge]);
       }
       return { text: cell.textContent, starts };`,
      rowCell(0, "quantity"),
    );
    assert.match(cut.value.text, new RegExp(`^120 \\(was ${first.imported.quantity}\\)$`));
    assert.deepEqual(cut.value.starts.filter(([, offset]) => offset < 0), [], "text cut at its start");
    await saveScreenshot(driver, "listing-details-quantity-changed-narrow-column");

    // The dirty first row says what changed in the accent colour; a clean row's "None" is faint.
    await driver.findElement(By.css(`button[aria-label="Choose visible columns"]`)).click();
    await driver.wait(until.elementLocated(By.xpath(`//label[contains(@class, "column-row__label")][normalize-space(.)="Modified"]`)), 5_000).click();
    await driver.actions().sendKeys(Key.ESCAPE).perform();
    await driver.wait(until.elementLocated(By.css(".modified-cell--none")), 5_000);
    const none = await measure(driver, ".modified-cell--none", ["color"]);
    const changed = await measure(driver, ".modified-cell:not(.modified-cell--none)", ["color"]);
    const unset = await inPage(driver, `const probe = document.createElement("span");
      probe.className = "plain-cell--unset";
      document.querySelector(".inventory-table__grid").append(probe);
      const color = getComputedStyle(probe).color;
      probe.remove();
      return color;`);
    assert.notEqual(none.color, changed.color);
    assert.equal(none.color, unset.value);
    await saveScreenshot(driver, "listing-details-modified-none-faint");
  });

  it("says at the price field why a price is refused, and stages nothing", async () => {
    const { driver } = app;
    await openDrawerOn(driver, rows[1].effective.title);
    for (const [typed, reason] of [
      ["abc", "Price is not a valid number"],
      ["0", "Price must be greater than zero"],
      ["-5", "Price must be greater than zero"],
    ]) {
      await (await priceField(driver)).click();
      await retype(driver, typed, Key.TAB);
      const field = await priceField(driver);
      await waitFor(driver, async () => (await field.getAttribute("aria-describedby")) !== null, `nothing said about ${typed}`);
      const said = await driver.findElement(By.id(await field.getAttribute("aria-describedby")));
      assert.equal(await said.getText(), reason);
      assert.equal(await field.getAttribute("aria-invalid"), "true");
      assert.equal(await stagedChanges(driver), 0);
    }
    await saveScreenshot(driver, "listing-details-price-refused-at-field");
  });

  it("asks once, with both prices, before a decimal comma cuts a price by more than 90 %", async () => {
    const { driver } = app;
    const listing = rows.find((row) => Number(row.effective.price) >= 50 && !row.effective.title.includes('"'));
    assert.ok(listing, "no sample listing of at least $50");
    await openDrawerOn(driver, listing.effective.title);
    await (await priceField(driver)).click();
    await retype(driver, "1,5", Key.TAB);
    const question = await driver.wait(until.elementLocated(By.css(".price-cut")), 5_000);
    assert.equal(await question.findElement(By.css(".price-cut__before")).getText(), listing.effective.priceText);
    assert.equal(await question.findElement(By.css(".price-cut__after")).getText(), "$1.50");
    assert.equal(await stagedChanges(driver), 0);
    await saveScreenshot(driver, "listing-details-price-cut-question");
    await clickButton(driver, "Change to $1.50");
    await waitFor(driver, async () => (await stagedChanges(driver)) === 1, "the confirmed cut was not staged");
    await driver.wait(async () => (await driver.findElements(By.css(".price-cut"))).length === 0, 5_000, "the question stayed");
    assert.equal((await rowsOf(driver)).find((row) => row.id === listing.id).effective.price, "1.50");
  });

  it("keeps the drawer's footer buttons clear of toasts", async () => {
    const { driver } = app;
    await openDrawerOn(driver, rows[2].effective.title);
    // The drawer slides in from outside the window: its tabs take a click once they are inside it.
    const photos = await driver.findElement(By.xpath(`//*[@role="tab"][starts-with(normalize-space(.), "Photos")]`));
    await driver.wait(until.elementIsVisible(photos), 5_000);
    await driver.wait(() => photos.click().then(() => true, () => false), 5_000, "the Photos tab took no click");
    const address = await driver.wait(until.elementLocated(By.css(`input[aria-label="Photo URL"]`)), 5_000);
    await address.click();
    await retype(driver, "ftp://a.test/1.jpg", Key.ENTER);
    await waitFor(driver, async () => (await toastTexts(driver)).length > 0, "no toast");
    await saveScreenshot(driver, "listing-details-drawer-footer-under-toasts");
    const overlaps = await inPage(
      driver,
      `const boxes = (selector) => [...document.querySelectorAll(selector)].map((e) => e.getBoundingClientRect());
       const meet = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
       const buttons = [...document.querySelectorAll(".detail-footer button")];
       return buttons.filter((b) => boxes(".toaster__toast").some((t) => meet(t, b.getBoundingClientRect()))).map((b) => b.textContent);`,
    );
    assert.deepEqual(overlaps.value, [], "toasts cover the drawer's footer buttons");
  });

  it("takes a click on the page as soon as Escape closes the drawer", async () => {
    const { driver } = app;
    await openDrawerOn(driver, rows[0].effective.title);
    await driver.sleep(800); // fully slid in
    await driver.actions().sendKeys(Key.ESCAPE).perform();
    // At once, while the drawer still slides out: the sidebar's Imports takes the click.
    await driver.findElement(By.xpath(`//nav//button[starts-with(normalize-space(.), "Imports")]`)).click();
    await waitFor(driver, async () => (await routeTitle(driver)) === "Imports", "the click went to the closing drawer's dim layer");
    await driver.findElement(By.xpath(`//nav//button[starts-with(normalize-space(.), "Listings")]`)).click();
    await driver.wait(until.elementLocated(By.css(".table-row[data-index='0']")), 10_000);
  });

  it("shows two lines of title, the item ID and the status on a card", async () => {
    const { driver } = app;
    await driver.findElement(By.css(`button[aria-label="Use card view"]`)).click();
    await driver.wait(until.elementLocated(By.css(".listing-card__identity")), 5_000);
    const long = rows.find((row) => row.effective.title.length > 45);
    assert.ok(long, "no sample listing with a long title");
    const card = await inPage(
      driver,
      `const card = [...document.querySelectorAll(".listing-card")].find((c) => c.querySelector(".listing-card__title")?.textContent === args[0]);
       if (!card) return null;
       const title = card.querySelector(".listing-card__title");
       const inside = (part) => { const a = card.getBoundingClientRect(), b = part.getBoundingClientRect(); return b.top >= a.top && b.bottom <= a.bottom + 0.5; };
       return {
         lines: Math.round(title.getBoundingClientRect().height / parseFloat(getComputedStyle(title).lineHeight)),
         identity: [...card.querySelectorAll(".listing-card__identity > span")].map((s) => s.textContent),
         allInside: [...card.querySelectorAll(".listing-card__body > *")].every(inside),
       };`,
      long.effective.title,
    );
    assert.ok(card.value, "the long-titled card is not drawn");
    assert.equal(card.value.lines, 2);
    assert.deepEqual(card.value.identity, [long.imported.itemId, long.imported.status[0].toUpperCase() + long.imported.status.slice(1)]);
    assert.equal(card.value.allInside, true, "a line of the card runs out of it");
    await saveScreenshot(driver, "listing-details-cards");
    await driver.findElement(By.css(`button[aria-label="Use table view"]`)).click();
  });
});
