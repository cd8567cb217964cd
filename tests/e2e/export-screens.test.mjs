// Journey: the Export screen's views — empty, review with findings and callouts, prepared with
// eBay's refusals listed — fit the smallest window and a large one in both themes. Screenshots
// are kept under artifacts/e2e/export/.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { describe, it } from "node:test";
import { By, until } from "selenium-webdriver";
import { appForJourney, artifacts, clickButton, inPage, saveScreenshot, waitForShell } from "./support/app.mjs";

const sizes = [
  { name: "smallest", width: 1100, height: 600 },
  { name: "large", width: 1600, height: 1000 },
];
const themes = ["dark", "light"];

const LISTINGS =
  "Item number,Title,Current price,Available quantity,Custom label (SKU),Condition\n" +
  "110000000001,Apple iPhone 13 128GB Midnight — unlocked with original box and charger,249.99,3,PH-13,Used\n" +
  "110000000002,Red plate,8.00,1,PLATE-1,New\n" +
  "110000000003,Green bowl,6.00,2,BOWL-1,New\n" +
  "110000000004,Steel fork,3.00,10,FORK-1,New\n";

const store = (driver, command, args = {}) =>
  inPage(driver, `return window.__OZLYN__.invoke("plugin:store|${command}", ${JSON.stringify(args)});`).then((r) => {
    assert.equal(r.ok, true, r.error);
    return r.value;
  });

async function sendFile(driver, command, fileName, text) {
  const sent = await inPage(
    driver,
    `return (await window.__OZLYN__.invoke("plugin:store|${command}", new TextEncoder().encode(args[0]),
       { headers: { "Ozlyn-File-Name": args[1] } })).kind;`,
    text,
    fileName,
  );
  assert.deepEqual(sent, { ok: true, value: "complete" });
}

// The page's sideways overflow, and anything drawn past the window's right edge.
async function misfits(driver) {
  const result = await inPage(
    driver,
    `const out = [];
     const root = document.scrollingElement;
     if (root.scrollWidth > window.innerWidth + 1) out.push("page scrolls sideways by " + (root.scrollWidth - window.innerWidth) + " px");
     for (const element of document.querySelectorAll(".export-screen *")) {
       const box = element.getBoundingClientRect();
       if (box.width > 0 && box.right > window.innerWidth + 1) out.push((element.className || element.tagName) + " reaches past the window");
     }
     return out;`,
  );
  return result.value;
}

async function showTheme(driver, theme, size) {
  await inPage(driver, `localStorage.setItem("ozlyn.theme.preference.v1", "${theme}"); window.__leaving = true; setTimeout(() => location.reload(), 0);`);
  const reloaded = `return !window.__leaving && document.documentElement.dataset.theme === "${theme}";`;
  await driver.wait(async () => (await inPage(driver, reloaded).catch(() => null))?.value === true, 10_000, "the page did not reload");
  await waitForShell(driver, "main");
  // A page reloaded in a window of unchanged size may be drawn at a stale size: the window is
  // moved off its size and back, and asked again until the page reports it.
  await driver.manage().window().setRect({ width: size.width + 20, height: size.height + 20 });
  await driver.wait(
    async () => {
      await driver.manage().window().setRect({ width: size.width, height: size.height });
      const inner = (await inPage(driver, `return [window.innerWidth, window.innerHeight];`)).value;
      return inner[0] === size.width && inner[1] === size.height;
    },
    10_000,
    `the window never became ${size.width} × ${size.height}`,
  );
  // The view is drawn at the new size a moment after the page reports it.
  await inPage(driver, `await new Promise((r) => setTimeout(r, 800));`);
}

describe("the Export screen at the window's sizes", () => {
  const app = appForJourney();
  const folder = path.join(artifacts, "export");

  // The window takes a larger size reliably but not always a smaller one: every view is seen
  // at the smallest size first.
  const emptyState = (size) => async () => {
    const { driver } = app;
    for (const theme of themes) {
      await showTheme(driver, theme, size);
      await clickButton(driver, "Export");
      await driver.wait(until.elementLocated(By.xpath(`//*[normalize-space(.)="Nothing to export yet"]`)), 10_000);
      await saveScreenshot(driver, `export/${theme}-${size.name}-empty`);
      assert.deepEqual(await misfits(driver), []);
    }
  };

  it("shows the empty state with listings but nothing staged", async () => {
    const { driver } = app;
    mkdirSync(folder, { recursive: true });
    await sendFile(driver, "importWithProgress", "listings.csv", LISTINGS);
    await waitForShell(driver, "main");
    await emptyState(sizes[0])();
  });

  it("has staged work to show", async () => {
    const { driver } = app;
    const { rows } = await store(driver, "queryInventory", { query: { sort: { key: "itemId", direction: "asc" } }, firstRows: 10 });
    const [phone, plate, bowl] = rows.map((row) => row.id);
    for (const [id, field, text] of [
      [phone, "price", "229.00"],
      [phone, "title", "Apple iPhone 13 128GB Midnight — unlocked"],
      [plate, "price", "7.50"],
      [plate, "condition", "Like new"],
      [bowl, "quantity", "4"],
    ]) {
      await store(driver, "setManualField", { listingId: id, fieldPath: field, text });
    }
  });

  for (const size of sizes) {
    for (const theme of themes) {
      it(`fits the ${size.name} window in the ${theme} theme`, async () => {
        const { driver } = app;
        const seen = [];
        const look = async (view) => {
          await inPage(driver, `await new Promise((r) => setTimeout(r, 300));`);
          await saveScreenshot(driver, `export/${theme}-${size.name}-${view}`);
          for (const misfit of await misfits(driver)) seen.push(`${view}: ${misfit}`);
        };
        await showTheme(driver, theme, size);
        await clickButton(driver, "Export");
        await driver.wait(until.elementLocated(By.css(".preflight")), 10_000);
        await look("review");

        await clickButton(driver, "Prepare eBay Update (3 changes)");
        await driver.wait(until.elementLocated(By.css(".prepared")), 10_000);
        await sendFile(driver, "importResultFile", "ebay-result.csv", "Item ID,Status,Error Message\n110000000001,Failure,The price is below the minimum allowed for this category.\n110000000003,Needs attention,\n");
        await driver.wait(until.elementLocated(By.css(".result-rows")), 10_000);
        await look("prepared");
        await inPage(driver, `document.querySelector(".export-screen").scrollTop = 10000;`);
        await look("prepared-end");
        // The report is undone so that every size starts from the same staged work.
        await store(driver, "undoLast");
        await clickButton(driver, "Back to review");
        assert.deepEqual(seen, []);
      });
    }
  }

  it("shows the empty state once nothing is staged", async () => {
    await store(app.driver, "clearChanges");
    await emptyState(sizes[1])();
  });
});
