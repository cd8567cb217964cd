// Journey: the application starts, shows its page, answers over the bridge, and refuses what it
// must refuse without running it.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { inPage, launchApp, saveScreenshot, waitForVersion } from "./support/app.mjs";

// The product version comes from the build (scripts/test reads it from the build folder).
function expectedVersion() {
  const version = process.env.OZLYN_EXPECTED_VERSION;
  if (!version) throw new Error("OZLYN_EXPECTED_VERSION is not set: run the end-to-end tests through scripts/test");
  return version;
}

describe("start-up and the command bridge", () => {
  let app;
  before(async () => {
    app = await launchApp();
  });
  after(async () => {
    await app?.close();
  });

  it("loads the entry document and shows the version the host sent", async () => {
    const { driver } = app;
    assert.equal(await waitForVersion(driver), expectedVersion());
    assert.equal(await driver.getTitle(), "Ozlyn");
    assert.equal(await driver.getCurrentUrl(), "ozlyn://localhost/index.html");
    const root = await inPage(
      driver,
      `const light = matchMedia("(prefers-color-scheme: light)").matches;
       return { lang: document.documentElement.lang,
                themeFollowsSystem: document.documentElement.dataset.theme === (light ? "light" : "dark"),
                mounts: document.querySelectorAll("#root").length, name: await window.__OZLYN__.invoke("plugin:app|name") };`,
    );
    assert.deepEqual(root, { ok: true, value: { lang: "en", themeFollowsSystem: true, mounts: 1, name: "Ozlyn" } });
    await saveScreenshot(driver, "startup-welcome");
  });

  // Raw requests that bypass the bridge object, and bridge calls the host must turn down.
  const refusals = [
    {
      name: "a command without the key",
      body: `const r = await fetch("ipc://localhost/plugin%3Aapp%7Cversion", { method: "POST", body: "{}" });
             return [r.status, await r.json()];`,
      expect: [403, { code: "refused", message: "command refused: the bridge key is missing" }],
    },
    {
      name: "a command with a wrong key",
      body: `const r = await fetch("ipc://localhost/plugin%3Aapp%7Cversion",
               { method: "POST", body: "{}", headers: { "Ozlyn-Bridge-Key": "0".repeat(64) } });
             return [r.status, await r.json()];`,
      expect: [403, { code: "refused", message: "command refused: the bridge key is wrong" }],
    },
    {
      name: "a command outside the permission table",
      body: `try { await window.__OZLYN__.invoke("plugin:window|set_title", { title: "x" }); return "ran"; }
             catch (e) { return [403, e]; }`,
      expect: [403, { code: "refused", message: "command refused: plugin:window|set_title is not permitted" }],
    },
    {
      name: "an unknown service",
      body: `try { await window.__OZLYN__.invoke("plugin:shell|execute", {}); return "ran"; } catch (e) { return [403, e]; }`,
      expect: [403, { code: "refused", message: 'command refused: unknown service "shell"' }],
    },
    {
      name: "a malformed command body",
      body: `try { await window.__OZLYN__.invoke("plugin:app|version", new TextEncoder().encode("{not json")); return "ran"; }
             catch (e) { return [400, e.code, e.message.slice(0, 40)]; }`,
      expect: [400, "invalid_arguments", "malformed arguments for plugin:app|versi"],
    },
    {
      name: "a window setter other than set_size",
      body: `try { await window.__OZLYN__.invoke("plugin:window|set_position", { label: "main", value: { x: 0, y: 0 } }); return "ran"; }
             catch (e) { return [403, e]; }`,
      expect: [403, { code: "refused", message: "command refused: plugin:window|set_position is not permitted" }],
    },
    {
      name: "an unknown asset path",
      body: `const r = await fetch("/assets/missing.js"); return [r.status, await r.text()];`,
      expect: [404, "not found: /assets/missing.js"],
    },
  ];
  for (const refusal of refusals) {
    it(`answers ${refusal.name} with a clear error`, async () => {
      const result = await inPage(app.driver, refusal.body);
      assert.deepEqual(result, { ok: true, value: refusal.expect });
    });
  }

  it("delivers a host-to-page event to the page's listener", async () => {
    const result = await inPage(
      app.driver,
      `const got = new Promise((resolve) => window.__OZLYN__.listen("ozlyn:probe", (e) => resolve(e)));
       await window.__OZLYN__.emit("ozlyn:probe", { n: 1 });
       return await got;`,
    );
    assert.deepEqual(result, { ok: true, value: { event: "ozlyn:probe", payload: { n: 1 } } });
  });
});
