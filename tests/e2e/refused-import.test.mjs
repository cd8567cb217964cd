// Journey: a refused action reaches the seller worded by its error code. The confirmation dialog
// holds an import draft that the host has let go (it keeps only the newest, and another file was
// read meanwhile), so Import is refused with the code not_found, whose wording is the host's own
// sentence, and the dialog stays open to try again.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { By } from "selenium-webdriver";
import { appForJourney, pickCsvInPage, inPage, saveScreenshot, toastTexts } from "./support/app.mjs";

const csv = "Item number,Name of thing,Start price,Available quantity\n" + "110000000001,Blue ceramic mug,12.50,3\n";
const closedText = "This import was closed. Choose the file again.";
const importButton = `//button[normalize-space(.)="Import 1 listing"]`;

// The dialog is still settling (opening, redrawing) for a moment after each step.
async function clickOnceItTakes(driver, locator) {
  await driver.wait(
    async () => {
      try {
        await (await driver.findElement(locator)).click();
        return true;
      } catch (error) {
        if (["ElementNotInteractableError", "StaleElementReferenceError", "NoSuchElementError"].includes(error.name)) return false;
        throw error;
      }
    },
    10_000,
    "the element never took the click",
  );
}

describe("an import refused because its draft was closed", () => {
  const app = appForJourney();

  it("shows the worded error and keeps the dialog open", async () => {
    const { driver } = app;
    await pickCsvInPage(driver, "odd-export.csv", csv);

    await clickOnceItTakes(driver, By.xpath(`//button[not(@disabled)][normalize-space(.)="Map Title" or @aria-label="Map Title"]`));
    const option = By.xpath(`//select[@aria-label="Column for Title"]/option[normalize-space(.)="Name of thing"]`);
    await clickOnceItTakes(driver, option);
    await driver.wait(async () => driver.findElement(By.xpath(importButton)).isEnabled(), 5_000, "Import stayed disabled");
    // Another file read behind the dialog's back replaces its draft in the host.
    const other = await inPage(
      driver,
      `const draft = await window.__OZLYN__.invoke("plugin:store|importFile",
         new TextEncoder().encode(${JSON.stringify(csv)}), { headers: { "Ozlyn-File-Name": "other.csv" } });
       return draft.kind;`,
    );
    assert.deepEqual(other, { ok: true, value: "draft" });

    await clickOnceItTakes(driver, By.xpath(importButton));

    await driver.wait(async () => (await toastTexts(driver)).includes(closedText), 10_000, "no worded error toast");
    await saveScreenshot(driver, "refused-import");
    await driver.findElement(By.xpath(`//*[normalize-space(.)="Confirm your import"]`));

    // The same refusal as the page received it: the code it was worded by, and the message.
    const refusal = await inPage(
      driver,
      `try { await window.__OZLYN__.invoke("plugin:store|commitImport", { draftId: "draft-gone", mapping: {} }); return "ran"; }
       catch (e) { return e; }`,
    );
    assert.deepEqual(refusal, { ok: true, value: { code: "not_found", message: closedText } });
  });
});
