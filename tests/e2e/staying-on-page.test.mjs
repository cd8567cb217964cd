// Journey: the window never leaves the application's page, so no other page can hold the
// bridge key. A same-window link to a web address goes to the system's handler instead; a
// script cannot take the window elsewhere; a new window is never opened.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { By } from "selenium-webdriver";
import { appForJourney, inPage } from "./support/app.mjs";

const settle = "await new Promise((r) => setTimeout(r, 700));";

// Still the same document: the marker set before the attempt survives, and the bridge is there.
async function stillOnThePage(driver) {
  assert.equal(await driver.getCurrentUrl(), "ozlyn://localhost/index.html");
  assert.deepEqual(
    await inPage(driver, "return [window.__stayMarker === 1, typeof window.__OZLYN__];"),
    { ok: true, value: [true, "object"] },
  );
  assert.equal((await driver.getAllWindowHandles()).length, 1);
}

describe("the window stays on its page", () => {
  const app = appForJourney();

  const links = [
    { name: "a web address", href: "https://example.com/listing" },
    { name: "a file", href: "file:///etc/hostname" },
  ];
  for (const { name, href } of links) {
    it(`does not follow a same-window link to ${name}`, async () => {
      const { driver } = app;
      await inPage(
        driver,
        `window.__stayMarker = 1;
         const a = document.createElement("a");
         a.id = "foreign-link";
         a.href = ${JSON.stringify(href)};
         a.textContent = "listing";
         a.style = "position:fixed;top:10px;left:10px;z-index:99999;padding:8px;background:#fff";
         document.body.appendChild(a);`,
      );
      await driver.findElement(By.id("foreign-link")).click();
      await inPage(driver, settle);
      await stillOnThePage(driver);
      await inPage(driver, `document.getElementById("foreign-link").remove();`);
    });
  }

  const scripts = [
    { name: "setting location", body: `location.href = "https://example.com/";` },
    // The same scheme with another host is another origin: it would hold the key too.
    { name: "going to another host of the page's scheme", body: `location.href = "ozlyn://elsewhere/index.html";` },
    { name: "submitting a form", body: `const f = document.createElement("form"); f.action = "https://example.com/"; f.method = "post"; document.body.appendChild(f); f.submit();` },
    { name: "opening a window", body: `window.open("https://example.com/", "_blank");` },
  ];
  for (const { name, body } of scripts) {
    it(`is not taken elsewhere by a script ${name}`, async () => {
      const { driver } = app;
      await inPage(driver, `window.__stayMarker = 1; ${body}`);
      await inPage(driver, settle);
      await stillOnThePage(driver);
    });
  }
});
