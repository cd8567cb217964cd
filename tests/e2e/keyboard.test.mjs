// Journey: the keyboard on the main layout — the palette and its disabled entries, the "g"
// go-to prefix, Ctrl+Z and its toasts, and the leave-page question while changes are staged.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { By, Key, until } from "selenium-webdriver";
import { appForJourney, clickButton, inPage, routeTitle, saveScreenshot, toastTexts, waitForShell } from "./support/app.mjs";

async function press(driver, ...keys) {
  for (const key of keys) await driver.actions().sendKeys(key).perform();
}

async function pressWithControl(driver, key) {
  await driver.actions().keyDown(Key.CONTROL).sendKeys(key).keyUp(Key.CONTROL).perform();
}

async function waitForTitle(driver, title) {
  await driver.wait(async () => (await routeTitle(driver)) === title, 5_000, `the page title did not become ${title}`);
}

async function waitForToast(driver, text) {
  await driver.wait(async () => (await toastTexts(driver)).includes(text), 5_000, `no toast "${text}"`);
}

// Whether closing the window would ask first: the page refuses a cancelable beforeunload.
async function closingAsks(driver) {
  const result = await inPage(
    driver,
    `const event = new Event("beforeunload", { cancelable: true });
     window.dispatchEvent(event);
     return event.defaultPrevented;`,
  );
  return result.value;
}

async function stageFirstListingPrice(driver) {
  const result = await inPage(
    driver,
    `const ids = await window.__OZLYN__.invoke("plugin:store|inventoryIds", { query: {} });
     return window.__OZLYN__.invoke("plugin:store|setManualField", { listingId: ids[0], fieldPath: "price", value: "12.34" });`,
  );
  assert.deepEqual(result, { ok: true, value: { staged: true } });
}

describe("the keyboard", () => {
  const app = appForJourney();

  it("reaches the main layout through the sample listings", async () => {
    await clickButton(app.driver, "Explore demo");
    await waitForShell(app.driver, "main");
    await waitForTitle(app.driver, "Listings");
  });

  it("opens the palette, where undo and clear-all cannot run without changes, and navigates from it", async () => {
    const { driver } = app;
    await pressWithControl(driver, "k");
    const input = await driver.wait(until.elementLocated(By.css("[cmdk-input]")), 5_000);
    for (const label of ["Undo last change", "Clear all pending changes"]) {
      const item = await driver.findElement(By.xpath(`//*[@cmdk-item][.//*[normalize-space(.)="${label}"] or normalize-space(.)="${label}"]`));
      assert.equal(await item.getAttribute("aria-disabled"), "true", `${label} is not disabled`);
    }
    await saveScreenshot(driver, "keyboard-palette");
    await input.sendKeys("chan");
    await press(driver, Key.ENTER);
    await waitForTitle(driver, "Changes");
    await driver.wait(async () => (await driver.findElements(By.css("[cmdk-input]"))).length === 0, 3_000, "the palette stayed open");
  });

  it("goes to Listings with g, x, i: the x is ignored within the two seconds", async () => {
    const { driver } = app;
    await press(driver, "g", "x", "i");
    await waitForTitle(driver, "Listings");
  });

  it("says there is nothing to undo, then undoes a staged change and stops asking before closing", async () => {
    const { driver } = app;
    await pressWithControl(driver, "z");
    await waitForToast(driver, "Nothing to undo");
    assert.equal(await closingAsks(driver), false);

    await stageFirstListingPrice(driver);
    await driver.wait(async () => (await closingAsks(driver)) === true, 5_000, "closing does not ask with a staged change");
    await pressWithControl(driver, "z");
    await waitForToast(driver, "Undo last change");
    await driver.wait(async () => (await closingAsks(driver)) === false, 5_000, "closing still asks after the undo");
  });
});
