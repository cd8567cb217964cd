// Journey: a file whose title column is not recognised is not imported blindly: the confirmation
// dialog asks for the column, keeps Import disabled until it is chosen, and then imports.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { By, until } from "selenium-webdriver";
import { appForJourney, pickCsvInPage, clickButton, inPage, saveScreenshot, toastTexts, waitForShell } from "./support/app.mjs";

const csv = "Item number,Name of thing,Start price,Available quantity\n" +
  "110000000001,Blue ceramic mug,12.50,3\n" +
  "110000000002,Green ceramic mug,13.00,1\n";

const importButton = `//button[normalize-space(.)="Import 2 listings"]`;

describe("importing a file with an unrecognised title column", () => {
  const app = appForJourney();

  it("asks for the title column before importing", async () => {
    const { driver } = app;
    await pickCsvInPage(driver, "odd-export.csv", csv);
    await driver.findElement(By.xpath(`//*[normalize-space(.)="Some core fields need your attention"]`));
    assert.equal(await driver.findElement(By.xpath(importButton)).isEnabled(), false);
    await saveScreenshot(driver, "import-mapping-needed");

    await clickButton(driver, "Map Title");
    const chooser = await driver.wait(until.elementLocated(By.css(`select[aria-label="Column for Title"]`)), 5_000);
    await chooser.findElement(By.xpath(`./option[normalize-space(.)="Name of thing"]`)).click();
    await driver.wait(async () => driver.findElement(By.xpath(importButton)).isEnabled(), 5_000, "Import stayed disabled");
    await driver.findElement(By.xpath(importButton)).click();

    await waitForShell(driver, "main");
    await driver.wait(
      async () => (await toastTexts(driver)).some((text) => text.startsWith("2 listings imported · 0 rows skipped")),
      10_000,
      "no import toast",
    );
    await driver.wait(until.elementsLocated(By.css(".title-cell__title")), 10_000);
    const titles = await inPage(driver, `return [...document.querySelectorAll(".title-cell__title")].map((t) => t.textContent).sort();`);
    await saveScreenshot(driver, "import-mapping-imported");
    assert.deepEqual(titles.value, ["Blue ceramic mug", "Green ceramic mug"]);
  });
});
