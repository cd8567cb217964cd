// Journey: a first start shows the welcome screen and, after a moment, the one-time safety note;
// "Explore demo" then shows the sample listings. The note never comes back after a restart.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { By, until } from "selenium-webdriver";
import {
  clickButton,
  freshProfile,
  launchApp,
  SAFETY_NOTE_TEXT,
  saveScreenshot,
  waitForShell,
} from "./support/app.mjs";

const noteXPath = `//*[text()="${SAFETY_NOTE_TEXT}"]`;

async function withApp(profile, journey) {
  const app = await launchApp({ profile });
  try {
    await journey(app.driver);
  } finally {
    await app.close();
  }
}

describe("the first start", () => {
  const profile = freshProfile();

  it("shows the safety note, then the sample listings after Explore demo", async () => {
    await withApp(profile, async (driver) => {
      assert.equal(await waitForShell(driver), "welcome");
      await driver.wait(until.elementLocated(By.xpath(noteXPath)), 5_000);
      await saveScreenshot(driver, "first-start-safety-note");
      await clickButton(driver, "Continue");
      await driver.wait(async () => (await driver.findElements(By.xpath(noteXPath))).length === 0, 3_000);

      await clickButton(driver, "Explore demo");
      await waitForShell(driver, "main");
      const footer = await driver.wait(until.elementLocated(By.css(".sidebar__footer")), 10_000);
      assert.match(await footer.getText(), /^[1-9][\d,]* listings · 0 changes$/);
      await driver.wait(until.elementLocated(By.xpath(`//*[normalize-space(.)="Sample data"]`)), 5_000);
      const rows = await driver.wait(until.elementsLocated(By.css(".title-cell__title")), 10_000);
      assert.ok(rows.length > 0, "no listing rows are shown");
      await saveScreenshot(driver, "first-start-sample-listings");

      // Back to the empty real workspace, so the next start opens on the welcome screen again.
      await clickButton(driver, "Exit");
      await waitForShell(driver, "welcome");
    });
  });

  it("never shows the safety note again after a restart", async () => {
    await withApp(profile, async (driver) => {
      assert.equal(await waitForShell(driver), "welcome");
      await driver.sleep(1_500); // well past the note's 700 ms
      assert.equal((await driver.findElements(By.xpath(noteXPath))).length, 0);
    });
  });
});
