// Journey: the loop to eBay and back in the window — edits staged across two imports are
// reviewed, prepared and saved as the Seller Hub file through the native save dialog; eBay's
// result report is read through the native open dialog, and the screen says what eBay accepted
// and why it refused the rest. Then a listing is excluded from the update and included again.
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { describe, it } from "node:test";
import { By, Key, until } from "selenium-webdriver";
import { appForJourney, clickButton, inPage, saveScreenshot, toastTexts } from "./support/app.mjs";
import { answerFileDialog } from "./support/file-dialog.mjs";

const FIRST_IMPORT =
  "Item number,Title,Current price,Available quantity,Custom label (SKU)\n" +
  "110000000001,Blue mug,12.50,3,MUG-1\n" +
  "110000000002,Red plate,8.00,1,PLATE-1\n" +
  "110000000003,Green bowl,6.00,2,BOWL-1\n";
const SECOND_IMPORT =
  "Item number,Title,Current price,Available quantity,Custom label (SKU)\n" +
  "220000000001,Steel fork,3.00,10,FORK-1\n";

const store = (driver, command, args = {}) =>
  inPage(driver, `return window.__OZLYN__.invoke("plugin:store|${command}", ${JSON.stringify(args)});`).then((r) => {
    assert.equal(r.ok, true, r.error);
    return r.value;
  });

async function importCsv(driver, fileName, csv) {
  const done = await inPage(
    driver,
    `return (await window.__OZLYN__.invoke("plugin:store|importWithProgress", new TextEncoder().encode(args[0]),
       { headers: { "Ozlyn-File-Name": args[1] } })).kind;`,
    csv,
    fileName,
  );
  assert.deepEqual(done, { ok: true, value: "complete" });
}

async function listingIds(driver) {
  const { rows } = await store(driver, "queryInventory", { query: { sort: { key: "itemId", direction: "asc" } }, firstRows: 100 });
  return Object.fromEntries(rows.map((row) => [row.imported.itemId, row.id]));
}

const stage = (driver, listingId, fieldPath, text) => store(driver, "setManualField", { listingId, fieldPath, text });

async function waitForText(driver, text, message = `"${text}" never showed`) {
  await driver.wait(
    async () => (await inPage(driver, `return document.body.innerText.includes(args[0]);`, text)).value,
    15_000,
    message,
  );
}

async function waitForToast(driver, text) {
  await driver.wait(async () => (await toastTexts(driver)).includes(text), 15_000, `no toast "${text}"`);
}

const pressed = async (driver, name) =>
  (await driver.findElement(By.css(`button[aria-label="${name}"]`))).getAttribute("aria-pressed");

// Clicks the named button once it takes the click: while the listing drawer slides away, its
// dim layer still covers the page for a moment.
async function clickWhenReady(driver, name) {
  const settling = new Set(["ElementNotInteractableError", "StaleElementReferenceError", "ElementClickInterceptedError"]);
  await driver.wait(
    async () => {
      try {
        await clickButton(driver, name);
        return true;
      } catch (error) {
        if (settling.has(error.name)) return false;
        throw error;
      }
    },
    10_000,
    `"${name}" never took the click`,
  );
}

// A card's toggle may sit under the Prepare bar kept at the bottom; a person scrolls it up first.
async function clickCentred(driver, label) {
  const button = await driver.findElement(By.css(`button[aria-label="${label}"]`));
  await driver.executeScript(`arguments[0].scrollIntoView({ block: "center" });`, button);
  await button.click();
}

async function openExport(driver) {
  await clickWhenReady(driver, "Export");
  await driver.wait(until.elementLocated(By.xpath(`//h1[normalize-space(.)="Review & prepare eBay update"]`)), 15_000);
}

describe("the Export screen", () => {
  const app = appForJourney();
  const folder = mkdtempSync(path.join(os.tmpdir(), "ozlyn-export-"));

  it("saves the Seller Hub file, reads eBay's result report and shows what it accepted and refused", async () => {
    const { driver } = app;
    await importCsv(driver, "first.csv", FIRST_IMPORT);
    await importCsv(driver, "second.csv", SECOND_IMPORT);
    const ids = await listingIds(driver);
    for (const [itemId, field, text] of [
      ["110000000001", "price", "13.00"],
      ["110000000002", "price", "7.50"],
      ["110000000002", "title", "Red dinner plate"],
      ["220000000001", "quantity", "12"],
    ]) {
      assert.deepEqual(await stage(driver, ids[itemId], field, text), { staged: true, refusal: null, cutToConfirm: null }, `${itemId} ${field}`);
    }

    await openExport(driver);
    await waitForText(driver, "3 price or quantity changes ready across 3 listings");
    await waitForText(driver, "1 other staged change will stay in Ozlyn");
    await saveScreenshot(driver, "export-journey-review");
    await clickButton(driver, "Prepare eBay Update (3 changes)");
    await waitForText(driver, "Update prepared");

    const saved = path.join(folder, "seller-hub-update.csv");
    const answered = answerFileDialog("Save File", saved);
    await clickButton(driver, "Save revision file");
    await answered;
    await waitForToast(driver, `Revision saved to ${saved}`);
    await driver.wait(until.elementLocated(By.xpath(`//button[normalize-space(.)="Save again"]`)), 5_000);
    // What eBay will read, byte for byte: the template line, the header, one row per listing with
    // its staged price or quantity, CR LF between lines.
    assert.equal(
      readFileSync(saved, "utf8"),
      [
        "#INFO,Version=1.0.0,Template= eBay-active-revise-price-quantity-download_US,,,,,,,,,",
        "Action,Category name,Item number,Title,Listing site,Currency,Start price,Buy It Now price,Available quantity,Relationship,Relationship details,Custom label (SKU)",
        "Revise,,110000000001,Blue mug,US,USD,13.00,,,,,MUG-1",
        "Revise,,110000000002,Red plate,US,USD,7.50,,,,,PLATE-1",
        "Revise,,220000000001,Steel fork,US,USD,,,12,,,FORK-1",
      ].join("\r\n"),
    );

    // eBay accepted the mug, refused the plate, and reported on the bowl, which was never sent.
    const report = path.join(folder, "ebay-result.csv");
    writeFileSync(
      report,
      "Item ID,Status,Error Message\n" +
        "110000000001,Success,\n" +
        "110000000002,Failure,Price is below the minimum for this category\n" +
        "110000000003,Success,\n",
    );
    const opened = answerFileDialog("Open File", report);
    await clickButton(driver, "Import result report…");
    await opened;
    await waitForToast(driver, "2 updated, 1 rejected, 0 need attention");
    await waitForText(driver, "Price is below the minimum for this category");
    await saveScreenshot(driver, "export-journey-result-rows");

    const { rows } = await store(driver, "queryInventory", { query: { sort: { key: "itemId", direction: "asc" } }, firstRows: 100 });
    const byItem = Object.fromEntries(rows.map((row) => [row.imported.itemId, row]));
    assert.equal(byItem["110000000001"].imported.localStatus, "updated");
    assert.equal(byItem["110000000002"].imported.localStatus, "rejected");
    // The accepted price is the listing's own now; the refused one and the title stay staged,
    // and so does the fork's quantity, which no report row named.
    assert.equal(byItem["110000000001"].imported.price, "13.00");
    assert.equal(byItem["110000000001"].isDirty, false);
    assert.deepEqual(byItem["110000000002"].changedFields, ["price", "title"]);
    assert.deepEqual(byItem["220000000001"].changedFields, ["quantity"]);
    // The bowl's row settled nothing: it was never sent.
    assert.equal(byItem["110000000003"].imported.price, "6.00");
    assert.equal((await store(driver, "storeStatus")).changes, 3);

    // The refused row opens its listing.
    await clickButton(driver, "Back to review");
    await driver
      .wait(until.elementLocated(By.xpath(`//button[contains(@class, "result-rows__row")][contains(., "Red plate")]`)), 10_000)
      .then((row) => row.click());
    await driver.wait(until.elementLocated(By.xpath(`//*[contains(@class, "listing-drawer")][contains(., "110000000002")]`)), 10_000);
    await driver.actions().sendKeys(Key.ESCAPE).perform();

    // The Listings table shows the accepted price as the listing's, without a staged change.
    await clickWhenReady(driver, "Listings");
    const priceCell = async () =>
      (
        await inPage(
          driver,
          `const row = [...document.querySelectorAll("[role=row]")].find((r) => r.textContent.includes("110000000001"));
           return row ? row.textContent : "";`,
        )
      ).value;
    await driver.wait(async () => (await priceCell()).includes("$13.00"), 10_000, "the table never showed $13.00");
    assert.ok(!(await priceCell()).includes("$12.50"), await priceCell());
  });

  it("excludes a listing from the update and includes it again", async () => {
    const { driver } = app;
    await openExport(driver);
    const exclude = "Exclude Steel fork from export";
    await driver.wait(until.elementLocated(By.css(`button[aria-label="${exclude}"]`)), 10_000);
    assert.equal(await pressed(driver, exclude), "false");
    await clickCentred(driver, exclude);
    const include = "Include Steel fork in export";
    await driver.wait(until.elementLocated(By.css(`button[aria-label="${include}"]`)), 10_000);
    assert.equal(await pressed(driver, include), "true");
    await waitForText(driver, "1 listing excluded");
    await waitForText(driver, "Excluded listings will not be included in the update file.");
    await waitForText(driver, "· 1 excluded");
    await saveScreenshot(driver, "export-journey-excluded");

    await clickButton(driver, "Re-include excluded");
    await driver.wait(until.elementLocated(By.css(`button[aria-label="${exclude}"]`)), 10_000);
    assert.equal(await pressed(driver, exclude), "false");
    assert.equal((await store(driver, "storeStatus")).excluded, 0);
  });
});
