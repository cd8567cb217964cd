// The store's commands and the keyboard, as the journeys on the Listings screen use them.
import assert from "node:assert/strict";
import { Key } from "selenium-webdriver";
import { inPage } from "./app.mjs";

// A store command through the page's bridge; its answer, or a failed assertion with its error.
export const store = (driver, command, args = {}) =>
  inPage(driver, `return window.__OZLYN__.invoke("plugin:store|${command}", ${JSON.stringify(args)});`).then((r) => {
    assert.equal(r.ok, true, r.error);
    return r.value;
  });

export const stagedChanges = async (driver) => (await store(driver, "storeStatus")).changes;
export const rowsOf = async (driver, query = {}) => (await store(driver, "queryInventory", { query, firstRows: 100 })).rows;

// Replaces the focused field's text through the keyboard (element sendKeys leaves number fields
// unchanged in this web view).
export async function retype(driver, ...keys) {
  await driver.actions().keyDown(Key.CONTROL).sendKeys("a").keyUp(Key.CONTROL).sendKeys(...keys).perform();
}
