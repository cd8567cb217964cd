// Journey: the main window opens at its configured size and cannot be made smaller than its
// minimum.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { appForJourney, inPage } from "./support/app.mjs";

const innerSize = `return [window.innerWidth, window.innerHeight];`;

describe("the main window", () => {
  const app = appForJourney();

  it("opens with an inner size of 1100 × 600", async () => {
    assert.deepEqual(await inPage(app.driver, innerSize), { ok: true, value: [1100, 600] });
  });

  // Without a window manager the requested size is the inner size, so the results are exact.
  const resizes = [
    { asked: { width: 1200, height: 700 }, inner: [1200, 700] },
    { asked: { width: 600, height: 400 }, inner: [980, 560] },
    { asked: { width: 1000, height: 300 }, inner: [1000, 560] },
  ];
  for (const { asked, inner } of resizes) {
    it(`resizes to ${asked.width} × ${asked.height} as ${inner.join(" × ")}`, async () => {
      await app.driver.manage().window().setRect(asked);
      await inPage(app.driver, "await new Promise((r) => setTimeout(r, 300));");
      assert.deepEqual(await inPage(app.driver, innerSize), { ok: true, value: inner });
    });
  }
});
