// Steps the screen journeys share: asking the store what it holds, going to a screen by its
// sidebar item, and finding or clicking what a view draws once the store's answer arrives.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { By } from "selenium-webdriver";
import { artifacts, inPage, routeTitle, saveScreenshot } from "./app.mjs";

// Runs a store command in the page, as the interface does, and returns its answer.
export async function storeCall(driver, command, args = {}) {
  const result = await inPage(driver, `return window.__OZLYN__.invoke("plugin:store|" + args[0], args[1]);`, command, args);
  assert.equal(result.ok, true, result.error);
  return result.value;
}

export async function goTo(driver, label) {
  if ((await routeTitle(driver)) === label) return;
  await clickOn(driver, By.xpath(`//nav//button[starts-with(normalize-space(.), "${label}")]`));
  await driver.wait(async () => (await routeTitle(driver)) === label, 5_000, `the ${label} screen did not open`);
}

// The elements a locator finds, once there are any. An element that left the page while it was
// being found is reported as stale; the next look finds its successor.
export async function located(driver, locator, timeoutMs = 10_000) {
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

export async function gone(driver, locator, timeoutMs = 10_000) {
  await driver.wait(async () => (await driver.findElements(locator)).length === 0, timeoutMs, `${locator} stayed`);
}

// Clicks the first element the locator finds once it takes the click: after the store answers, a
// view is drawn again and for a moment an element may be replaced or not yet interactable.
export async function clickOn(driver, locator, timeoutMs = 10_000) {
  const settling = new Set(["ElementNotInteractableError", "StaleElementReferenceError", "ElementClickInterceptedError"]);
  const click = async () => {
    try {
      const [element] = await located(driver, locator, timeoutMs);
      await element.click();
      return true;
    } catch (error) {
      if (settling.has(error.name)) return false;
      throw error;
    }
  };
  await driver.wait(click, timeoutMs, `${locator} could not be clicked`);
}

export const button = (name, scope = "") =>
  By.xpath(`${scope}//button[not(@disabled)][normalize-space(.)="${name}" or @aria-label="${name}"]`);

export const textOf = async (driver, css) =>
  (await inPage(driver, `return [...document.querySelectorAll(args[0])].map((e) => e.textContent.trim());`, css)).value;

// Reloads the page with a stored theme and waits for the new page in that theme.
export async function useTheme(driver, theme) {
  await inPage(driver, `localStorage.setItem("ozlyn.theme.preference.v1", args[0]); window.__leaving = true; setTimeout(() => location.reload(), 0);`, theme);
  const reloaded = `return !window.__leaving && document.documentElement.dataset.theme === args[0];`;
  await driver.wait(async () => (await inPage(driver, reloaded, theme).catch(() => null))?.value === true, 10_000, "the page did not reload");
}

// Sizes the window and waits until the page has the new size. The application fits its
// window's height to the inventory once the page has loaded, so a size asked too early is asked
// again.
export async function sizeWindow(driver, width, height) {
  const sized = `return [window.innerWidth, window.innerHeight];`;
  let seen = [];
  await driver.wait(
    async () => {
      await driver.manage().window().setRect({ width, height });
      await inPage(driver, `await new Promise((r) => setTimeout(r, 250));`);
      seen = (await inPage(driver, sized)).value;
      return seen[0] === width && seen[1] === height;
    },
    10_000,
    `the window did not become ${width} × ${height}`,
  ).catch((error) => {
    throw new Error(`${error.message} (the page is ${seen.join(" × ")})`);
  });
}

// A screenshot kept in a folder of its own under the artefacts.
export async function saveScreenshotIn(driver, folder, name) {
  mkdirSync(path.join(artifacts, folder), { recursive: true });
  return saveScreenshot(driver, `${folder}/${name}`);
}
