// Journey: the page uses the native services as the interface will — the database with its
// schema and the statements it may not run, files inside and outside the allowed folders, the
// opener's address rules and the window size — through the real bridge of the real application.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { appForJourney, inPage } from "./support/app.mjs";

const invoke = (command, args) =>
  `try { return { value: await window.__OZLYN__.invoke(${JSON.stringify(command)}, ${JSON.stringify(args)}) }; }
   catch (e) { return { code: e.code, error: e.message }; }`;

// Bound, never spliced: stored exactly as given.
const hostileText = `{"schemaVersion":3}'); DROP TABLE ozlyn_kv; --`;

async function call(driver, command, args = {}) {
  const result = await inPage(driver, invoke(command, args));
  assert.equal(result.ok, true, JSON.stringify(result));
  return result.value;
}

describe("the native services", () => {
  const app = appForJourney();

  it("loads the database with its schema and runs statements in order", async () => {
    const { driver } = app;
    assert.deepEqual(await call(driver, "plugin:sql|load", { db: "sqlite:ozlyn.db" }), { value: "sqlite:ozlyn.db" });
    const tables = await call(driver, "plugin:sql|select", {
      db: "sqlite:ozlyn.db",
      query: "SELECT count(*) AS n FROM sqlite_master WHERE type = 'table' AND name IN (?, ?, ?)",
      values: ["ozlyn_kv", "listings", "result_records"],
    });
    assert.deepEqual(tables, { value: [{ n: 3 }] });
    const db = "sqlite:ozlyn.db";
    await call(driver, "plugin:sql|execute", { db, query: "BEGIN IMMEDIATE", values: [] });
    const written = await call(driver, "plugin:sql|execute", {
      db,
      query: "INSERT OR REPLACE INTO ozlyn_kv (key, value) VALUES (?, ?)",
      values: ["app-state-v3", hostileText],
    });
    assert.equal(written.value[0], 1);
    await call(driver, "plugin:sql|execute", { db, query: "COMMIT", values: [] });
    const rows = await call(driver, "plugin:sql|select", {
      db,
      query: "SELECT key, value FROM ozlyn_kv WHERE key = ?",
      values: ["app-state-v3"],
    });
    assert.deepEqual(rows, { value: [{ key: "app-state-v3", value: hostileText }] });
  });

  it("refuses SQL that reaches memory, code, other files or the journal", async () => {
    const { driver } = app;
    const db = "sqlite:ozlyn.db";
    await call(driver, "plugin:sql|load", { db });
    for (const [query, values] of [
      ["SELECT fts3_tokenizer('simple')", []],
      ["SELECT fts3_tokenizer('evil', ?)", ["AAAAAAAA"]],
      ["CREATE VIRTUAL TABLE docs USING fts3(body, tokenize=evil)", []],
      ["PRAGMA temp_store_directory = '/tmp'", []],
      ["PRAGMA journal_mode = OFF", []],
      ["PRAGMA synchronous = OFF", []],
    ]) {
      const refused = await call(driver, "plugin:sql|execute", { db, query, values });
      assert.match(refused.error ?? "", /the statement was refused: /, query);
    }
    assert.deepEqual(await call(driver, "plugin:sql|select", { db, query: "PRAGMA journal_mode", values: [] }), {
      value: [{ journal_mode: "delete" }],
    });
  });

  it("reads and writes inside the application data folder and refuses paths outside it", async () => {
    const { driver } = app;
    const dataDir = (await call(driver, "plugin:path|resolve_directory", { directory: 14 })).value;
    const folder = (await call(driver, "plugin:path|join", { paths: [dataDir, "backups"] })).value;
    await call(driver, "plugin:fs|mkdir", { path: folder, options: { recursive: true } });
    const listed = await call(driver, "plugin:fs|read_dir", { path: dataDir });
    assert.ok(listed.value.some((entry) => entry.name === "backups" && entry.isDirectory), JSON.stringify(listed));

    const outside = await call(driver, "plugin:fs|read_file", { path: "/etc/hostname" });
    assert.match(outside.error ?? "", /is not allowed: it lies outside the application's folders/);
    assert.equal(outside.code, "refused");
    const escape = await call(driver, "plugin:fs|read_file", { path: `${dataDir}/../../../../etc/hostname` });
    assert.match(escape.error ?? "", /is not allowed/);
  });

  it("opens only web, mail and phone addresses", async () => {
    const refused = await call(app.driver, "plugin:opener|open_url", { url: "file:///etc/passwd" });
    assert.match(refused.error ?? "", /only http, https, mailto and tel addresses can be opened/);
    assert.equal(refused.code, "refused");
  });

  it("resizes the window through the bridge but never below 980 × 560", async () => {
    const { driver } = app;
    await call(driver, "plugin:window|set_size", { label: "main", value: { width: 640, height: 480 } });
    await inPage(driver, "await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));");
    assert.deepEqual(await inPage(driver, "return [window.innerWidth, window.innerHeight];"), {
      ok: true,
      value: [980, 560],
    });
    const monitor = await call(driver, "plugin:window|current_monitor", {});
    assert.ok(monitor.value?.workArea?.size?.width > 0, JSON.stringify(monitor));
  });
});
