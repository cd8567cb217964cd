// Journey: every view of the Listings screen, its popovers, the bulk dialog and the listing
// drawer's tabs, in both themes, at the smallest window and at a large one. Each must fit the
// window: nothing pushes the page sideways and no dialog or popover reaches past an edge.
// Screenshots of each are kept as artefacts to look at.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { By, Key } from "selenium-webdriver";
import { appForJourney, inPage, saveScreenshot, waitForShell } from "./support/app.mjs";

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
  await driver.wait(async () => (await driver.findElements(By.css(selector)).catch(() => [null])).length === 0, 3_000, `${selector} stayed open`);
}

// Waits for the elements a locator finds: views draw once the store's answer arrives. The
// driver reports an element that left the page while it was being found as stale; the next
// look finds the new one.
async function located(driver, locator, timeoutMs = 5_000) {
  const look = async () => {
    try {
      const found = await driver.findElements(locator);
      return found.length > 0 ? found : null;
    } catch (error) {
      if (error.name === "StaleElementReferenceError") return null;
      throw error;
    }
  };
  return driver.wait(look, timeoutMs, `${locator} did not appear`);
}
// Clicks the first element the locator finds, looking again if it left the page meanwhile.
async function clickOn(driver, locator) {
  const click = async () => {
    try {
      const [element] = await located(driver, locator);
      await element.click();
      return true;
    } catch (error) {
      if (error.name === "StaleElementReferenceError") return false;
      throw error;
    }
  };
  await driver.wait(click, 5_000, `${locator} could not be clicked`);
}
const clickXPath = (driver, xpath) => clickOn(driver, By.xpath(xpath));
const clickButton = (driver, scope, name) => clickXPath(driver, `${scope}//button[not(@disabled)][normalize-space(.)="${name}" or @aria-label="${name}"]`);

describe("the Listings screens at the window's sizes", () => {
  const app = appForJourney();

  it("shows the sample listings to look at", async () => {
    await clickButton(app.driver, "", "Explore demo");
    await waitForShell(app.driver, "main");
    await located(app.driver, By.css(".table-row"), 10_000);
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

        // A reload starts the page again with the stored theme; the old page is marked so that
        // nothing below looks at it before it is gone.
        await inPage(driver, `localStorage.setItem("ozlyn.theme.preference.v1", "${theme}"); window.__leaving = true; setTimeout(() => location.reload(), 0);`);
        const reloaded = `return !window.__leaving && document.documentElement.dataset.theme === "${theme}";`;
        await driver.wait(async () => (await inPage(driver, reloaded).catch(() => null))?.value === true, 10_000, "the page did not reload");
        await waitForShell(driver, "main");
        await driver.manage().window().setRect({ width: size.width, height: size.height });
        await located(driver, By.css(".table-row"), 10_000);
        await look("table");

        await clickButton(driver, `//*[contains(@class, "filter-bar")]`, "Status");
        await located(driver, By.xpath(`//*[normalize-space(.)="Listing status"]`), 5_000);
        await look("status-filter");
        await closeWithEscape(driver, "[data-radix-popper-content-wrapper]");

        await clickButton(driver, "", "Choose visible columns");
        await located(driver, By.xpath(`//*[normalize-space(.)="Reset to defaults"]`), 5_000);
        await look("columns");
        await closeWithEscape(driver, "[data-radix-popper-content-wrapper]");

        await clickButton(driver, "", "Use card view");
        await located(driver, By.css(".listing-card"), 5_000);
        await look("cards");
        await clickButton(driver, "", "Use table view");
        await located(driver, By.css(".table-row"), 5_000);

        for (const row of [1, 2, 3]) await clickOn(driver, By.css(`.table-row[aria-rowindex="${row + 1}"] input[type=checkbox]`));
        await located(driver, By.css(".selection-bar"), 5_000);
        await look("selected");
        await clickButton(driver, `//*[contains(@class, "selection-bar")]`, "Price");
        await located(driver, By.xpath(`//button[normalize-space(.)="− %"]`), 5_000);
        await clickXPath(driver, `//button[normalize-space(.)="− %"]`);
        await located(driver, By.xpath(`//*[normalize-space(.)="Preview"]`), 5_000);
        await look("bulk-price");
        await clickButton(driver, "", "Cancel");
        await clickButton(driver, `//*[contains(@class, "selection-bar")]`, "Qty");
        await located(driver, By.xpath(`//*[normalize-space(.)="Bulk edit quantity"]`), 5_000);
        await look("bulk-quantity");
        await clickButton(driver, "", "Cancel");
        await clickButton(driver, `//*[contains(@class, "selection-bar")]`, "Clear listing selection");

        await clickOn(driver, By.css(".table-row .table-cell--itemId"));
        await located(driver, By.css("[role=dialog]"), 5_000);
        await clickXPath(driver, `//button[starts-with(normalize-space(.), "Workspace details")]`);
        await look("drawer-essentials");
        for (const tab of ["Photos", "Item specifics", "Raw data"]) {
          await clickXPath(driver, `//*[@role="tab"][starts-with(normalize-space(.), "${tab}")]`);
          if (tab === "Raw data") await clickXPath(driver, `//button[starts-with(normalize-space(.), "Raw marketplace values")]`);
          await look(`drawer-${tab.toLowerCase().replace(" ", "-")}`);
        }
        await closeWithEscape(driver, "[role=dialog]");

        const [search] = await located(driver, By.css(`input[aria-label="Search listings"]`));
        await search.sendKeys("no listing is called this");
        await located(driver, By.xpath(`//*[normalize-space(.)="Nothing matches your filters"]`), 5_000);
        await look("nothing-matches");
        await clickButton(driver, "", "Clear search & filters");

        assert.deepEqual(seen, []);
      });
    }
  }
});
