// Journey: the History screen on the sample listings — today's entries under "Today", newest
// first, with their kinds; a bulk operation and its undo logged as they happen; clearing the log
// only after its confirmation, down to the empty state. Screenshots in both themes at the
// smallest window and a large one are kept as artefacts.
import assert from "node:assert/strict";
import { before, describe, it } from "node:test";
import { By } from "selenium-webdriver";
import { appForJourney, clickButton, inPage, waitForShell } from "./support/app.mjs";
import {
  button,
  clickOn,
  gone,
  goTo,
  located,
  saveScreenshotIn,
  sizeWindow,
  storeCall,
  textOf,
  useTheme,
} from "./support/screen-steps.mjs";

const EMPTY_TITLE = "Your paper trail starts here";

describe("the History screen", () => {
  const app = appForJourney();
  let ids;

  before(async () => {
    await clickButton(app.driver, "Explore demo");
    await waitForShell(app.driver, "main");
    ids = await storeCall(app.driver, "inventoryIds", { query: {} });
  });

  it("lists today's entries under Today, newest first, as they are logged", async () => {
    const { driver } = app;
    await goTo(driver, "History");
    await located(driver, By.css(".history-entry"));
    assert.deepEqual(await textOf(driver, ".history-day__heading"), ["Today"]);
    const [opened] = await textOf(driver, ".history-entry__title");
    assert.match(opened, /^Opened \d+ sample listings$/);
    assert.deepEqual(await textOf(driver, ".history-entry__description"), [
      "Sample data is disposable and never saved with your inventory",
    ]);
    assert.deepEqual(await textOf(driver, ".history-entry__time"), ["just now"]);

    const outcome = await storeCall(driver, "applyBulkEdit", {
      request: { kind: "price", listingIds: ids.slice(0, 3), controls: { priceMode: "increasePercent", percent: 10 } },
      confirmed: true,
    });
    assert.equal(outcome.step, "commit", outcome.message);
    await storeCall(driver, "undoLast");
    await driver.wait(async () => (await textOf(driver, ".history-entry")).length === 3, 10_000, "the new entries did not appear");
    const titles = await textOf(driver, ".history-entry__title");
    assert.match(titles[0], /^Undid ".+" \(3 listings\)$/);
    assert.equal(titles[2], opened);
    assert.deepEqual(await textOf(driver, ".history-day__heading"), ["Today"]);
    const kinds = (
      await inPage(driver, `return [...document.querySelectorAll(".history-entry__icon")].map((icon) => icon.className.split("--")[1]);`)
    ).value;
    assert.deepEqual(kinds, ["muted", "warning", "accent"]);
  });

  it("draws both themes in the smallest and a large window", async () => {
    const { driver } = app;
    for (const theme of ["dark", "light"]) {
      await useTheme(driver, theme);
      await waitForShell(driver, "main");
      for (const [name, width, height] of [
        ["smallest", 1100, 600],
        ["large", 1600, 1000],
      ]) {
        await sizeWindow(driver, width, height);
        await goTo(driver, "History");
        await located(driver, By.css(".history-entry"));
        await saveScreenshotIn(driver, "changes", `history-${theme}-${name}`);
      }
    }
  });

  it("clears the log only after its confirmation, and leaves the staged changes", async () => {
    const { driver } = app;
    await storeCall(driver, "setManualField", { listingId: ids[0], fieldPath: "price", text: "21" });
    await clickOn(driver, button("Clear history…"));
    await located(driver, By.css("[role=dialog]"));
    assert.deepEqual(await textOf(driver, "[role=dialog] h2"), ["Clear activity history?"]);
    assert.deepEqual(await textOf(driver, "[role=dialog] p"), [
      "This removes the local log of imports, operations, and files produced. It does not affect your listings or pending changes.",
    ]);
    await clickOn(driver, button("Cancel"));
    await gone(driver, By.css("[role=dialog]"));
    assert.ok((await storeCall(driver, "storeStatus")).history > 0);

    await clickOn(driver, button("Clear history…"));
    await clickOn(driver, button("Clear history"));
    await gone(driver, By.css("[role=dialog]"));
    await located(driver, By.xpath(`//h2[normalize-space(.)="${EMPTY_TITLE}"]`));
    assert.equal((await driver.findElements(button("Clear history…"))).length, 0);
    const status = await storeCall(driver, "storeStatus");
    assert.deepEqual([status.history, status.changes], [0, 1]);
    await saveScreenshotIn(driver, "changes", "history-empty");
  });
});
