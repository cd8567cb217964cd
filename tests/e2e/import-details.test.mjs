// Journey: the import's own details — the confirmation dialog's footer stays readable over the
// rows it covers in a small window, and the rows of a multi-variation listing that the import
// leaves out are each named once in the import's card.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { By, until } from "selenium-webdriver";
import { appForJourney, clickButton, inPage, pickCsvInPage, saveScreenshot, waitForShell } from "./support/app.mjs";

const unmappedCsv =
  "Item number,Name of thing,Start price,Available quantity\n" +
  "110000000001,Blue ceramic mug,12.50,3\n" +
  "110000000002,Green ceramic mug,13.00,1\n";

const variationsCsv =
  "Item number,Title,Variation details,Custom label (SKU),Current price,Available quantity\n" +
  "120000000001,Phone case,,CASE,9.99,5\n" +
  "120000000001,Phone case,Color:Red,CASE-RED,9.99,2\n" +
  "120000000001,Phone case,Color:Blue,CASE-BLUE,9.99,3\n" +
  "120000000002,Screen protector,,GLASS,4.99,10\n";

const opaque = (color) => /^rgb\(/.test(color) || /^rgba\(.*,\s*1\)$/.test(color);

describe("the import's details", () => {
  const app = appForJourney();

  for (const [width, height] of [
    [1100, 600],
    [1280, 800],
  ]) {
    it(`keeps the dialog's footer opaque over the sample rows at ${width} × ${height}`, async () => {
      const { driver } = app;
      await driver.manage().window().setRect({ width, height });
      await pickCsvInPage(driver, "odd-export.csv", unmappedCsv);
      await driver.wait(until.elementLocated(By.xpath(`//*[normalize-space(.)="Sample rows (first 3)"]`)), 5_000);
      // Measured once the dialog's opening fade and scale have finished.
      await inPage(driver, `await Promise.all(document.querySelector(".ui-dialog").getAnimations().map((a) => a.finished));`);
      const footer = await inPage(
        driver,
        `const dialog = document.querySelector(".ui-dialog");
         const footer = dialog.querySelector(".ui-dialog__footer");
         const a = dialog.getBoundingClientRect(), b = footer.getBoundingClientRect();
         return { scrolls: dialog.scrollHeight > dialog.clientHeight, atBottom: Math.abs(a.bottom - b.bottom) < 2, gap: [a.bottom, b.bottom], background: getComputedStyle(footer).backgroundColor };`,
      );
      assert.equal(footer.ok, true, footer.error);
      await saveScreenshot(driver, `import-details-dialog-${width}x${height}`);
      if (footer.value.scrolls) assert.equal(footer.value.atBottom, true, `the footer does not stay at the dialog's bottom: ${footer.value.gap}`);
      assert.ok(opaque(footer.value.background), `the footer is see-through: ${footer.value.background}`);
      await clickButton(driver, "Cancel");
      await driver.wait(async () => (await driver.findElements(By.css(".ui-dialog"))).length === 0, 5_000);
    });
  }

  it("names each variation row it leaves out, once, in the import's card", async () => {
    const { driver } = app;
    const picked = await inPage(
      driver,
      `const input = document.querySelector("input[type=file]");
       const files = new DataTransfer();
       files.items.add(new File([args[0]], "seller-hub.csv", { type: "text/csv" }));
       input.files = files.files;
       input.dispatchEvent(new Event("change", { bubbles: true }));`,
      variationsCsv,
    );
    assert.equal(picked.ok, true, picked.error);
    await waitForShell(driver, "main");
    await driver.wait(until.elementLocated(By.xpath(`//*[contains(@class, "title-cell__title")][normalize-space(.)="Screen protector"]`)), 10_000);
    await driver.findElement(By.xpath(`//nav//button[starts-with(normalize-space(.), "Imports")]`)).click();
    await driver.wait(until.elementLocated(By.xpath(`//button[contains(normalize-space(.), "seller-hub.csv")]`)), 5_000).click();
    await driver.wait(until.elementLocated(By.css(".import-card__warning")), 5_000);
    const warnings = await inPage(driver, `return [...document.querySelectorAll(".import-card__warning")].map((w) => w.textContent);`);
    assert.deepEqual(warnings.value, [
      'Row 3: variation "Color:Red" (SKU "CASE-RED") of item "120000000001" skipped: variations are not imported yet',
      'Row 4: variation "Color:Blue" (SKU "CASE-BLUE") of item "120000000001" skipped: variations are not imported yet',
    ]);
    await saveScreenshot(driver, "import-details-variation-rows");
  });
});
