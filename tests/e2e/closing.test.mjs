// Journey: closing the window ends the process, even while a command waits on the window (a
// native dialog nobody answers): that command is answered with an error instead of holding the
// process open.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { isRunning, launchApp, waitForVersion } from "./support/app.mjs";

async function waitUntilGone(pid, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  while (isRunning(pid) && Date.now() < deadline) await new Promise((r) => setTimeout(r, 100));
  return !isRunning(pid);
}

describe("closing the window", () => {
  it("ends the process while an open dialog waits for an answer", async () => {
    const app = await launchApp();
    try {
      assert.ok(app.pid, "the application's process was not found");
      await waitForVersion(app.driver);
      await app.driver.executeScript(
        `window.__OZLYN__.invoke("plugin:dialog|open", { options: {} }).catch(() => {});`,
      );
      await new Promise((r) => setTimeout(r, 1000)); // the dialog is up and the command waits
      // A host that never lets go would also keep the close request from answering.
      await Promise.race([app.driver.close(), new Promise((r) => setTimeout(r, 10_000))]);
      assert.ok(await waitUntilGone(app.pid, 15_000), "the process did not exit after the window closed");
    } finally {
      if (app.pid && isRunning(app.pid)) process.kill(app.pid, "SIGKILL");
      await Promise.race([app.close().catch(() => {}), new Promise((r) => setTimeout(r, 10_000))]);
    }
  });
});
