// Starts WebKitWebDriver and a session on the real ozlyn executable (with its test-only
// automation switch), and offers the few helpers the journeys share.
import { spawn } from "node:child_process";
import { existsSync, mkdirSync, readdirSync, readFileSync, readlinkSync, writeFileSync } from "node:fs";
import net from "node:net";
import path from "node:path";
import { fileURLToPath } from "node:url";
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

// Returns { driver, pid, close }: pid is the application's process. close() ends the session
// (which closes the window) and the driver.
export async function launchApp() {
  if (!existsSync(binary)) throw new Error(`no ozlyn executable at ${binary}: build it first`);
  const port = await freePort();
  const webDriver = spawn("WebKitWebDriver", [`--port=${port}`], { stdio: ["ignore", "ignore", "inherit"] });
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

// For a journey's describe block: the app is launched before its tests (and has shown its
// version) and closed after them. Read `.driver` inside the tests.
export function appForJourney() {
  const holder = { app: undefined, get driver() { return this.app.driver; } };
  before(async () => {
    holder.app = await launchApp();
    await waitForVersion(holder.app.driver);
  });
  after(async () => {
    await holder.app?.close();
  });
  return holder;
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

export async function saveScreenshot(driver, name) {
  // A screenshot right after a DOM change may show the previous frame.
  await inPage(driver, "await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));");
  mkdirSync(artifacts, { recursive: true });
  const file = path.join(artifacts, `${name}.png`);
  writeFileSync(file, Buffer.from(await driver.takeScreenshot(), "base64"));
  return file;
}
