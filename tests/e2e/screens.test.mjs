// Journey: every view of the Listings screen, its popovers, the bulk dialog and the listing
// drawer's tabs, in both themes, at the smallest window and at a large one. Each must fit the
// window: nothing pushes the page sideways and no dialog or popover reaches past an edge.
// Screenshots of each are kept as artefacts to look at.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { By, Key, until } from "selenium-webdriver";
import { appForJourney, clickButton, inPage, saveScreenshot, waitForShell } from "./support/app.mjs";

const sizes = [
  { name: "smallest", width: 980, height: 560 },
  { name: "large", width: 1920, height: 1080 },
];
const themes = ["light", "dark"];

// What does not fit: the page's sideways overflow and every overlay's edges past the window.
async function misfits(driver) {
  const result = await inPage(
    driver,
    `const out = [];
     const root = document.scrollingElement;
     if (root.scrollWidth > window.innerWidth + 1) out.push("page scrolls sideways by " + (root.scrollWidth - window.innerWidth) + " px");
     const overlays = document.querySelectorAll("[role=dialog], [data-radix-popper-content-wrapper] > *, .selection-bar");
     for (const overlay of overlays) {
       const box = overlay.getBoundingClientRect();
       const name = overlay.getAttribute("aria-label") || overlay.className || overlay.getAttribute("role");
       if (box.left < -1 || box.top < -1 || box.right > window.innerWidth + 1 || box.bottom > window.innerHeight + 1)
         out.push(name + " reaches past the window: " + JSON.stringify([box.left, box.top, box.right, box.bottom]));
     }
     return out;`,
  );
  return result.value;
}

const pause = (driver, ms = 300) => inPage(driver, `await new Promise((r) => setTimeout(r, ${ms}));`);

async function closeWithEscape(driver, selector) {
  await driver.actions().sendKeys(Key.ESCAPE).perform();
  await driver.wait(async () => (await driver.findElements(By.css(selector))).length === 0, 3_000, `${selector} stayed open`);
}

// Waits for it: views draw once the store's answer arrives.
const find = (driver, xpath) => driver.wait(until.elementLocated(By.xpath(xpath)), 5_000, `${xpath} did not appear`);
const button = (driver, scope, name) => find(driver, `${scope}//button[normalize-space(.)="${name}" or @aria-label="${name}"]`);

describe("the Listings screens at the window's sizes", () => {
  const app = appForJourney();

  it("shows the sample listings to look at", async () => {
    await clickButton(app.driver, "Explore demo");
    await waitForShell(app.driver, "main");
    await app.driver.wait(until.elementLocated(By.css(".table-row")), 10_000);
  });

  for (const theme of themes) {
    for (const size of sizes) {
      it(`fits the ${size.name} window in the ${theme} theme`, async () => {
        const { driver } = app;
        const seen = [];
        const look = async (view) => {
          await pause(driver);
          await saveScreenshot(driver, `screens-${theme}-${size.name}-${view}`);
          for (const misfit of await misfits(driver)) seen.push(`${view}: ${misfit}`);
        };

        await inPage(driver, `localStorage.setItem("ozlyn.theme.preference.v1", "${theme}"); setTimeout(() => location.reload(), 0);`);
        await driver.wait(async () => (await inPage(driver, "return document.documentElement.dataset.theme;").catch(() => null))?.value === theme, 10_000);
        await waitForShell(driver, "main");
        await driver.manage().window().setRect({ width: size.width, height: size.height });
        await driver.wait(until.elementLocated(By.css(".table-row")), 10_000);
        await look("table");

        await button(driver, `//*[contains(@class, "filter-bar")]`, "Status").click();
        await driver.wait(until.elementLocated(By.xpath(`//*[normalize-space(.)="Listing status"]`)), 5_000);
        await look("status-filter");
        await closeWithEscape(driver, "[data-radix-popper-content-wrapper]");

        await button(driver, "", "Choose visible columns").click();
        await driver.wait(until.elementLocated(By.xpath(`//*[normalize-space(.)="Reset to defaults"]`)), 5_000);
        await look("columns");
        await closeWithEscape(driver, "[data-radix-popper-content-wrapper]");

        await button(driver, "", "Use card view").click();
        await driver.wait(until.elementLocated(By.css(".listing-card")), 5_000);
        await look("cards");
        await button(driver, "", "Use table view").click();
        await driver.wait(until.elementLocated(By.css(".table-row")), 5_000);

        const boxes = await driver.findElements(By.css(".inventory-table__body input[type=checkbox]"));
        for (const box of boxes.slice(0, 3)) await box.click();
        await driver.wait(until.elementLocated(By.css(".selection-bar")), 5_000);
        await look("selected");
        await button(driver, `//*[contains(@class, "selection-bar")]`, "Price").click();
        await driver.wait(until.elementLocated(By.xpath(`//button[normalize-space(.)="− %"]`)), 5_000);
        await (await find(driver, `//button[normalize-space(.)="− %"]`)).click();
        await driver.wait(until.elementLocated(By.xpath(`//*[normalize-space(.)="Preview"]`)), 5_000);
        await look("bulk-price");
        await clickButton(driver, "Cancel");
        await button(driver, `//*[contains(@class, "selection-bar")]`, "Qty").click();
        await driver.wait(until.elementLocated(By.xpath(`//*[normalize-space(.)="Bulk edit quantity"]`)), 5_000);
        await look("bulk-quantity");
        await clickButton(driver, "Cancel");
        await button(driver, `//*[contains(@class, "selection-bar")]`, "Clear listing selection").click();

        await (await driver.wait(until.elementLocated(By.css(".table-row .table-cell--itemId")), 5_000)).click();
        await driver.wait(until.elementLocated(By.css(`[role=dialog][aria-label="Listing details"], [role=dialog]`)), 5_000);
        await (await find(driver, `//button[starts-with(normalize-space(.), "Workspace details")]`)).click();
        await look("drawer-essentials");
        for (const tab of ["Photos", "Item specifics", "Raw data"]) {
          await (await find(driver, `//*[@role="tab"][starts-with(normalize-space(.), "${tab}")]`)).click();
          if (tab === "Raw data") await (await find(driver, `//button[starts-with(normalize-space(.), "Raw marketplace values")]`)).click();
          await look(`drawer-${tab.toLowerCase().replace(" ", "-")}`);
        }
        await closeWithEscape(driver, "[role=dialog]");

        const search = await driver.findElement(By.css(`input[aria-label="Search listings"]`));
        await search.sendKeys("no listing is called this");
        await driver.wait(until.elementLocated(By.xpath(`//*[normalize-space(.)="Nothing matches your filters"]`)), 5_000);
        await look("nothing-matches");
        await clickButton(driver, "Clear search & filters");

        assert.deepEqual(seen, []);
      });
    }
  }
});
