// Journey: the theme preference chosen in an earlier run is on the page from the first screen,
// with the token colours of that theme, down to the smallest window. Screenshots of the main
// screens in both themes are kept as artefacts.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { Key, until, By } from "selenium-webdriver";
import { appForJourney, clickButton, inPage, saveScreenshot, waitForShell } from "./support/app.mjs";

const themes = [
  { preference: "light", background: "rgb(244, 245, 248)", text: "rgb(28, 29, 34)" },
  { preference: "dark", background: "rgb(10, 10, 13)", text: "rgb(231, 231, 236)" },
];

async function pageTheme(driver) {
  const result = await inPage(
    driver,
    `const style = getComputedStyle(document.body);
     return { theme: document.documentElement.dataset.theme, background: style.backgroundColor, text: style.color };`,
  );
  return result.value;
}

async function closeWithEscape(driver, selector) {
  await driver.actions().sendKeys(Key.ESCAPE).perform();
  await driver.wait(async () => (await driver.findElements(By.css(selector))).length === 0, 3_000);
}

describe("the colour themes", () => {
  const app = appForJourney();

  it("shows the sample listings to look at", async () => {
    await clickButton(app.driver, "Explore demo");
    await waitForShell(app.driver, "main");
  });

  for (const { preference, background, text } of themes) {
    it(`starts in the ${preference} theme once it was chosen, with its colours`, async () => {
      const { driver } = app;
      // A reload starts the page again, as a restart would, with the stored preference.
      await inPage(driver, `localStorage.setItem("ozlyn.theme.preference.v1", "${preference}"); setTimeout(() => location.reload(), 0);`);
      await driver.wait(async () => (await pageTheme(driver).catch(() => null))?.theme === preference, 10_000);
      await waitForShell(driver, "main");
      assert.deepEqual(await pageTheme(driver), { theme: preference, background, text });

      await saveScreenshot(driver, `${preference}-listings`);
      await driver.actions().keyDown(Key.CONTROL).sendKeys("k").keyUp(Key.CONTROL).perform();
      await driver.wait(until.elementLocated(By.css("[cmdk-input]")), 5_000);
      await saveScreenshot(driver, `${preference}-palette`);
      await closeWithEscape(driver, "[cmdk-input]");
      await driver.actions().sendKeys("?").perform();
      await driver.wait(until.elementLocated(By.xpath(`//*[normalize-space(.)="Open command palette"]`)), 5_000);
      await saveScreenshot(driver, `${preference}-shortcuts`);
      await closeWithEscape(driver, "[role=dialog]");

      await driver.manage().window().setRect({ width: 980, height: 560 });
      await inPage(driver, "await new Promise((r) => setTimeout(r, 300));");
      await saveScreenshot(driver, `${preference}-listings-smallest-window`);
      await driver.manage().window().setRect({ width: 1100, height: 760 });
    });
  }
});
