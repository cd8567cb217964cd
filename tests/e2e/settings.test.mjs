// Journey: the Settings screen on the real application — a backup made now brings back the
// earlier state after a change, "Porcelain" is still chosen after a restart, clearing the real
// inventory asks first, and a saved inventory that cannot be read is announced on every screen
// with the way back to a backup. Screenshots of the screen in both themes and two window sizes.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readdirSync } from "node:fs";
import path from "node:path";
import { describe, it } from "node:test";
import { By, Key, until } from "selenium-webdriver";
import {
  appForJourney,
  clickButton,
  dismissSafetyNote,
  freshProfile,
  inPage,
  launchApp,
  routeTitle,
  saveScreenshot,
  toastTexts,
  waitForShell,
} from "./support/app.mjs";

const csv =
  "Item number,Title,Start price,Available quantity\n" +
  "110000000001,Blue ceramic mug,12.50,3\n" +
  "110000000002,Green ceramic mug,13.00,1\n";

const store = (driver, command, args = {}) =>
  inPage(driver, `return window.__OZLYN__.invoke("plugin:store|${command}", ${JSON.stringify(args)});`).then((r) => {
    assert.equal(r.ok, true, r.error);
    return r.value;
  });

const byText = (text) => By.xpath(`//*[normalize-space(.)="${text}"]`);

async function waitForToast(driver, check, message) {
  await driver.wait(async () => (await toastTexts(driver)).some(check), 10_000, message);
}

// The journey is not about importing: the file goes to the store as a dropped file would.
async function importTwoMugs(driver) {
  const imported = await inPage(
    driver,
    `return window.__OZLYN__.invoke("plugin:store|importWithProgress", new TextEncoder().encode(args[0]),
       { headers: { "Ozlyn-File-Name": "mugs.csv" } });`,
    csv,
  );
  assert.equal(imported.ok, true, imported.error);
  assert.equal(imported.value.listings, 2, JSON.stringify(imported.value));
  await waitForShell(driver, "main");
}

// Clicks the element once it is drawn and nothing lies over it (a toast may, for a few seconds;
// a drawer or a view may still be arriving).
const SETTLING = new Set([
  "ElementClickInterceptedError",
  "ElementNotInteractableError",
  "NoSuchElementError",
  "StaleElementReferenceError",
]);

async function clickWhenFree(driver, locator) {
  await driver.wait(
    async () => {
      try {
        const element = await driver.findElement(locator);
        await driver.executeScript(`arguments[0].scrollIntoView({ block: "center" });`, element);
        await element.click();
        return true;
      } catch (error) {
        if (SETTLING.has(error.name)) return false;
        throw error;
      }
    },
    10_000,
    `${locator} stayed hidden or covered`,
  );
}

const buttonNamed = (name) => By.xpath(`//button[not(@disabled)][normalize-space(.)="${name}"]`);

// A click that lands while the demo is still being opened goes nowhere; the seller clicks again.
async function openSettings(driver) {
  const settings = By.xpath(`//nav//button[starts-with(normalize-space(.), "Settings")]`);
  await driver.wait(
    async () => {
      if ((await routeTitle(driver)) === "Settings") return true;
      await clickWhenFree(driver, settings);
      await driver.sleep(250);
      return (await routeTitle(driver)) === "Settings";
    },
    20_000,
    "Settings did not open",
  );
  await driver.wait(until.elementLocated(By.css("#backups")), 10_000);
}

// The figure under a label of the Data section, as drawn.
async function figure(driver, label) {
  const result = await inPage(
    driver,
    `const figure = [...document.querySelectorAll(".data-figures__figure")]
       .find((f) => f.querySelector("dt").textContent === args[0]);
     return figure?.querySelector("dd").textContent ?? null;`,
    label,
  );
  return result.value;
}

const pageTheme = async (driver) =>
  (await inPage(driver, `return { ...document.documentElement.dataset };`)).value;

async function screenshotsOfSettings(driver, name) {
  for (const [width, height, size] of [
    [1100, 600, "smallest"],
    [1600, 1000, "large"],
  ]) {
    await driver.manage().window().setRect({ width, height });
    await inPage(driver, "await new Promise((r) => setTimeout(r, 300));");
    await saveScreenshot(driver, `settings-${name}-${size}`);
    await inPage(driver, `document.getElementById("backups").scrollIntoView();`);
    await saveScreenshot(driver, `settings-${name}-${size}-backups`);
    await inPage(driver, `document.querySelector(".main-layout__view").scrollTop = 0;`);
  }
  await driver.manage().window().setRect({ width: 1100, height: 760 });
}

describe("the Settings screen and data safety", () => {
  const app = appForJourney();

  it("brings back the earlier state from a backup made now", async () => {
    const { driver } = app;
    await importTwoMugs(driver);
    await openSettings(driver);

    await clickButton(driver, "Back up now");
    await waitForToast(driver, (text) => text.startsWith("Backup saved · "), "no backup toast");
    const [backupToast] = (await toastTexts(driver)).filter((text) => text.startsWith("Backup saved · "));
    const backupTime = backupToast.slice("Backup saved · ".length);
    const firstRow = await driver.wait(until.elementLocated(By.css(".backup-list__row .backup-list__time")), 5_000);
    assert.equal(await firstRow.getText(), backupTime, "the new backup is listed first, at its local time");

    const [mug] = (await store(driver, "queryInventory", { query: {}, firstRows: 10 })).rows;
    await store(driver, "setManualField", { listingId: mug.id, fieldPath: "price", text: "99.00" });
    await driver.wait(async () => (await figure(driver, "Pending changes")) === "1", 5_000, "the change is not counted");

    await clickWhenFree(driver, By.css(".backup-list__row button"));
    const dialog = await driver.wait(until.elementLocated(By.css("[role=dialog]")), 5_000);
    await dialog.findElement(byText("Restore this backup?"));
    // The dialog fades in, and a fading element has no visible text yet.
    assert.equal(await dialog.findElement(By.css(".confirm-dialog__body")).getAttribute("textContent"), backupTime);
    await saveScreenshot(driver, "settings-restore-question");
    await clickButton(driver, "Restore backup");
    await waitForToast(driver, (text) => text === `Inventory restored from ${backupTime}`, "no restore toast");

    const status = await store(driver, "storeStatus");
    assert.deepEqual([status.listings, status.changes], [2, 0]);
    await driver.wait(async () => (await figure(driver, "Pending changes")) === "0", 5_000, "the figures kept the change");
    const restored = (await store(driver, "queryInventory", { query: {}, firstRows: 10 })).rows.find((r) => r.id === mug.id);
    assert.deepEqual([restored.isDirty, restored.effective.price], [false, mug.effective.price], "the mug is as it was backed up");
  });

  it("asks before clearing the real inventory, and clears it once confirmed", async () => {
    const { driver } = app;
    const box = await driver.findElement(By.css(".clear-real"));
    await clickWhenFree(driver, buttonNamed("Clear inventory…"));
    assert.match(await box.getText(), /Deletes all 2 listings, changes, imports, history, and revision records from this device\. This cannot be undone\./);
    await saveScreenshot(driver, "settings-clear-confirming");
    await clickButton(driver, "Cancel");
    assert.equal((await store(driver, "storeStatus")).listings, 2, "Cancel cleared nothing");

    await clickButton(driver, "Clear inventory…");
    await clickButton(driver, "Yes, delete everything");
    await driver.wait(async () => (await store(driver, "storeStatus")).listings === 0, 5_000, "the inventory was not cleared");
    await driver.wait(async () => (await driver.findElements(By.css(".clear-real"))).length === 0, 5_000, "the box stayed");
    assert.equal(await figure(driver, "Listings"), "0");
  });
});

describe("the theme across a restart", () => {
  it("opens in Porcelain after a restart once it was chosen", async () => {
    const profile = freshProfile();
    const first = await launchApp({ profile });
    try {
      const { driver } = first;
      await waitForShell(driver);
      await dismissSafetyNote(driver);
      await clickButton(driver, "Explore demo");
      await waitForShell(driver, "main");
      await openSettings(driver);
      await driver.findElement(By.xpath(`//label[contains(@class, "theme-card")][.//*[normalize-space(.)="Porcelain"]]`)).click();
      assert.deepEqual(await pageTheme(driver), { theme: "light", themePreference: "light" });
      await screenshotsOfSettings(driver, "porcelain-sample");

      await driver.findElement(By.xpath(`//label[contains(@class, "theme-card")][.//*[normalize-space(.)="Graphite"]]`)).click();
      assert.equal((await pageTheme(driver)).theme, "dark");
      await screenshotsOfSettings(driver, "graphite-sample");
      await driver.findElement(By.xpath(`//label[contains(@class, "theme-card")][.//*[normalize-space(.)="Porcelain"]]`)).click();
    } finally {
      await first.close();
    }

    const second = await launchApp({ profile });
    try {
      const { driver } = second;
      await waitForShell(driver);
      assert.deepEqual(await pageTheme(driver), { theme: "light", themePreference: "light" });
      await clickButton(driver, "Explore demo");
      await waitForShell(driver, "main");
      await openSettings(driver);
      const chosen = await driver.findElement(By.css(`.theme-card[data-selected="true"]`));
      assert.match(await chosen.getText(), /Porcelain/);
    } finally {
      await second.close();
    }
  });
});

// The inventory database below a profile: the one file named *.db under its configuration folder.
function databaseOf(profile) {
  const found = [];
  const walk = (folder) => {
    for (const entry of readdirSync(folder, { withFileTypes: true })) {
      const full = path.join(folder, entry.name);
      if (entry.isDirectory()) walk(full);
      else if (entry.name === "ozlyn.db") found.push(full);
    }
  };
  walk(path.join(profile, ".config"));
  assert.equal(found.length, 1, `expected one inventory database, found ${found.join(", ")}`);
  return found[0];
}

describe("a saved inventory that cannot be read", () => {
  it("is announced on every screen and leads to the backups", async () => {
    const profile = freshProfile();
    const first = await launchApp({ profile });
    try {
      await waitForShell(first.driver);
      await dismissSafetyNote(first.driver);
      await importTwoMugs(first.driver);
      await openSettings(first.driver);
      await clickButton(first.driver, "Back up now");
      await waitForToast(first.driver, (text) => text.startsWith("Backup saved · "), "no backup toast");
    } finally {
      await first.close();
    }
    execFileSync("sqlite3", [databaseOf(profile), `UPDATE ozlyn_kv SET value = '{"schemaVersion": 3, "listings": ' WHERE key = 'app-state-v3'`]);

    const second = await launchApp({ profile });
    try {
      const { driver } = second;
      await waitForShell(driver);
      const banner = await driver.wait(until.elementLocated(By.css("[data-banner=unreadable]")), 10_000);
      assert.match(await banner.getText(), /Ozlyn could not read your saved inventory, so it opened an empty one\./);
      assert.match(await banner.getText(), /kept unchanged in the inventory database under “app-state-v3\.unreadable-/);
      await saveScreenshot(driver, "settings-unreadable-banner-welcome");

      await clickButton(driver, "Restore a backup…");
      await driver.wait(async () => (await routeTitle(driver)) === "Settings", 10_000, "Settings did not open");
      await driver.wait(until.elementLocated(By.css(".backup-list__row")), 10_000);
      await saveScreenshot(driver, "settings-unreadable-banner-backups");
      await clickWhenFree(driver, By.css(".backup-list__row button"));
      await clickButton(driver, "Restore backup");
      await waitForToast(driver, (text) => text.startsWith("Inventory restored from "), "no restore toast");
      await driver.wait(async () => (await driver.findElements(By.css("[data-banner=unreadable]"))).length === 0, 5_000, "the banner stayed");
      assert.equal((await store(driver, "storeStatus")).listings, 2);
    } finally {
      await second.close();
    }
  });
});

describe("the native controls in each theme", () => {
  const app = appForJourney();

  for (const [card, theme, ground] of [
    ["Graphite", "dark", "rgb(21, 21, 26)"],
    ["Porcelain", "light", "rgb(249, 249, 251)"],
  ]) {
    it(`draws the listing editor's drop-downs in ${card}'s colours`, async () => {
      const { driver } = app;
      if ((await waitForShell(driver)) === "welcome") {
        await clickButton(driver, "Explore demo");
        await waitForShell(driver, "main");
      }
      await openSettings(driver);
      await clickWhenFree(driver, By.xpath(`//label[contains(@class, "theme-card")][.//*[normalize-space(.)="${card}"]]`));
      await clickWhenFree(driver, By.xpath(`//nav//button[starts-with(normalize-space(.), "Listings")]`));
      await clickWhenFree(driver, By.css(".table-row .table-cell--itemId"));
      await clickWhenFree(driver, By.xpath(`//*[@role="dialog"]//button[starts-with(normalize-space(.), "Workspace details")]`));
      await driver.wait(until.elementLocated(By.css("[role=dialog] select")), 10_000);
      const looks = await inPage(
        driver,
        `return [...document.querySelectorAll("[role=dialog] select")].map((select) => {
           const style = getComputedStyle(select);
           return { appearance: style.appearance || style.webkitAppearance, ground: style.backgroundColor };
         });`,
      );
      assert.ok(looks.value.length >= 2, `the editor shows ${looks.value.length} drop-downs`);
      for (const look of looks.value) assert.deepEqual(look, { appearance: "none", ground });
      assert.equal((await pageTheme(driver)).theme, theme);
      await inPage(driver, "await new Promise((r) => setTimeout(r, 400));");
      await saveScreenshot(driver, `settings-native-controls-${theme}`);
      await driver.actions().sendKeys("\uE00C").perform();
      await driver.wait(async () => (await driver.findElements(By.css("[role=dialog]"))).length === 0, 5_000, "the drawer stayed");

      // The search field's clear button and the inline number field, to look at.
      const search = await driver.findElement(By.css(`input[aria-label="Search listings"]`));
      await search.sendKeys("pixel");
      await clickWhenFree(driver, By.css(".price-cell"));
      const price = await driver.wait(until.elementLocated(By.css("input.inline-field--price")), 5_000);
      await driver.actions().move({ origin: price }).perform();
      await saveScreenshot(driver, `settings-native-fields-${theme}`);
      await driver.actions().sendKeys("\uE00C").perform();
      await search.sendKeys(Key.chord(Key.CONTROL, "a"), Key.BACK_SPACE);
    });
  }
});
