// Starts WebKitWebDriver and a session on the real ozlyn executable (with its test-only
// automation switch), and offers the few helpers the journeys share.
import { spawn } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, readlinkSync, writeFileSync } from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import assert from "node:assert/strict";
import { after, before } from "node:test";
import { Builder, By, until } from "selenium-webdriver";

const here = path.dirname(fileURLToPath(import.meta.url));
export const repoRoot = path.resolve(here, "../../..");
export const binary = path.resolve(process.env.OZLYN_BINARY ?? path.join(repoRoot, "build/host/ozlyn"));
export const artifacts = process.env.OZLYN_ARTIFACTS ?? path.join(repoRoot, "artifacts/e2e");

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on("error", reject);
  });
}

async function waitForPort(port, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    const open = await new Promise((resolve) => {
      const socket = net.connect(port, "127.0.0.1", () => {
        socket.end();
        resolve(true);
      });
      socket.on("error", () => resolve(false));
    });
    if (open) return;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`WebKitWebDriver did not listen on port ${port} within ${timeoutMs} ms`);
}

// The ozlyn process WebKitWebDriver started: its child running the binary under test.
function appProcessOf(webDriverPid) {
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      // The parent's pid is the fourth field, after the command name in parentheses.
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const parent = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      if (parent === webDriverPid && readlinkSync(`/proc/${entry}/exe`) === binary) return Number(entry);
    } catch {
      // The process ended while we looked.
    }
  }
  return undefined;
}

export function isRunning(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

// A home folder of its own for one user of the application: its inventory, backups and the web
// view's preferences live below it. Launch twice with the same profile to restart.
export function freshProfile() {
  return mkdtempSync(path.join(os.tmpdir(), "ozlyn-e2e-"));
}

function profileEnvironment(profile) {
  return {
    ...process.env,
    HOME: profile,
    XDG_CONFIG_HOME: path.join(profile, ".config"),
    XDG_DATA_HOME: path.join(profile, ".local/share"),
    XDG_CACHE_HOME: path.join(profile, ".cache"),
    XDG_STATE_HOME: path.join(profile, ".local/state"),
  };
}

// Returns { driver, pid, close }: pid is the application's process. close() ends the session
// (which closes the window) and the driver. Each launch gets a fresh profile unless one is given.
export async function launchApp({ profile = freshProfile() } = {}) {
  if (!existsSync(binary)) throw new Error(`no ozlyn executable at ${binary}: build it first`);
  const port = await freePort();
  const webDriver = spawn("WebKitWebDriver", [`--port=${port}`], {
    stdio: ["ignore", "ignore", "inherit"],
    env: profileEnvironment(profile),
  });
  let driver;
  try {
    await waitForPort(port, 10_000);
    driver = await new Builder()
      .usingServer(`http://127.0.0.1:${port}`)
      .withCapabilities({
        browserName: "ozlyn",
        "webkitgtk:browserOptions": { binary, args: ["--automation-for-tests"] },
      })
      .build();
    await driver.manage().setTimeouts({ script: 20_000 });
  } catch (error) {
    // Without a session nobody else would stop the driver, and it would keep the run alive.
    webDriver.kill();
    throw error;
  }
  return {
    driver,
    pid: appProcessOf(webDriver.pid),
    async close() {
      try {
        await driver.quit();
      } finally {
        webDriver.kill();
      }
    },
  };
}

// For a journey's describe block: the app is launched before its tests (its first screen shown,
// the one-time safety note already dismissed) and closed after them. Read `.driver` inside the
// tests.
export function appForJourney() {
  const holder = { app: undefined, get driver() { return this.app.driver; } };
  before(async () => {
    holder.app = await launchApp();
    await waitForShell(holder.app.driver);
    await dismissSafetyNote(holder.app.driver);
  });
  after(async () => {
    await holder.app?.close();
  });
  return holder;
}

// Waits for the first screen after loading: "welcome" or "main".
export async function waitForShell(driver, screen, timeoutMs = 20_000) {
  const selector = screen ? `[data-shell=${screen}]` : "[data-shell]";
  const element = await driver.wait(until.elementLocated(By.css(selector)), timeoutMs);
  return element.getAttribute("data-shell");
}

export const SAFETY_NOTE_TEXT = "Your files stay on this computer";

// The safety note opens 700 ms after the welcome screen; journeys about something else put it
// away as a user would, with "Continue".
export async function dismissSafetyNote(driver) {
  if ((await waitForShell(driver)) !== "welcome") return;
  const note = await driver
    .wait(until.elementLocated(By.xpath(`//*[text()="${SAFETY_NOTE_TEXT}"]`)), 3_000)
    .catch(() => null);
  if (!note) return;
  await clickButton(driver, "Continue");
  await driver.wait(async () => (await driver.findElements(By.xpath(`//*[text()="${SAFETY_NOTE_TEXT}"]`))).length === 0, 10_000);
}

// Clicks the enabled button whose visible text or accessible name is `name`.
// A button drawn anew between finding and clicking it (a view answering) is looked up again.
export async function clickButton(driver, name) {
  const button = By.xpath(`//button[not(@disabled)][normalize-space(.)="${name}" or @aria-label="${name}"]`);
  await driver.wait(
    async () => {
      try {
        await (await driver.findElement(button)).click();
        return true;
      } catch (error) {
        if (error.name === "NoSuchElementError" || error.name === "StaleElementReferenceError") return false;
        throw error;
      }
    },
    10_000,
    `no enabled button "${name}" to click`,
  );
}

// The page title in the header bar.
export async function routeTitle(driver) {
  const title = await driver.wait(until.elementLocated(By.css(".header-bar__title")), 10_000);
  return title.getText();
}

// The texts of the toasts on screen.
export async function toastTexts(driver) {
  const result = await inPage(driver, `return [...document.querySelectorAll(".toaster__text")].map((t) => t.textContent.trim());`);
  return result.value;
}

export async function waitForVersion(driver) {
  const element = await driver.wait(until.elementLocated(By.css("[data-testid=app-version]")), 15_000);
  return element.getText();
}

// Runs an async function body in the page; it receives `done` as its last argument.
export function inPage(driver, body, ...args) {
  return driver.executeAsyncScript(`const done = arguments[arguments.length - 1];
    (async (...args) => { ${body} })(...Array.from(arguments).slice(0, -1))
      .then((value) => done({ ok: true, value }), (error) => done({ ok: false, error: String(error && error.message ? error.message : error) }));`, ...args);
}

// Hands a CSV to the page's own file chooser, as when the user picks it there, and waits for the
// import's confirmation dialog.
export async function pickCsvInPage(driver, fileName, csv) {
  const picked = await inPage(
    driver,
    `const input = document.querySelector("input[type=file]");
     const files = new DataTransfer();
     files.items.add(new File([args[0]], args[1], { type: "text/csv" }));
     input.files = files.files;
     input.dispatchEvent(new Event("change", { bubbles: true }));`,
    csv,
    fileName,
  );
  assert.equal(picked.ok, true, picked.error);
  await driver.wait(until.elementLocated(By.xpath(`//*[normalize-space(.)="Confirm your import"]`)), 10_000);
}

export async function saveScreenshot(driver, name) {
  // A screenshot right after a DOM change may show the previous frame.
  await inPage(driver, "await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));");
  mkdirSync(artifacts, { recursive: true });
  const file = path.join(artifacts, `${name}.png`);
  writeFileSync(file, Buffer.from(await driver.takeScreenshot(), "base64"));
  return file;
}

// For scripts outside this folder (the benchmarks), which cannot resolve its packages.
export { By, Key, until } from "selenium-webdriver";
