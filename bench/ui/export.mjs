// The Export screen of the real application with every listing staged (a measurement, not a
// test). The inventory was imported before launch; one bulk price change stages a change on
// every listing. The page is driven through WebKitWebDriver.
//  - idle frames: what drawing the window costs on this machine with nothing changing;
//  - first paint: from the click on "Export" to the frame that shows the first card;
//  - scroll: the duration of every animation frame while flinging three screens a frame
//    through the cards, with how long cards drawn blank after a move took to be filled;
//  - exclude one: from the click on a card's toggle to the frame that shows it pressed (the
//    store re-checks readiness over every staged listing and the view is asked again);
//  - prepare: from the click on Prepare to the frame that shows "Update prepared".
// Run through bench/ui/run ROWS export. Prints one JSON line.
import { By, dismissSafetyNote, inPage, launchApp, until, waitForShell } from "../../tests/e2e/support/app.mjs";

const profile = process.env.OZLYN_BENCH_PROFILE;
const expectedRows = Number(process.env.OZLYN_BENCH_ROWS ?? 100000);
const round = (ms) => Math.round(ms * 100) / 100;
const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};
const frameFigures = (frames) => ({
  frames: frames.length,
  medianMs: round(quantile(frames, 0.5)),
  p95Ms: round(quantile(frames, 0.95)),
  worstMs: round(Math.max(...frames)),
});

// From the click on what `selector` finds to the frame after `done` (a page expression) holds.
async function clickToFrame(driver, selector, done) {
  const timed = await inPage(
    driver,
    `const target = document.querySelector(args[0]);
     const started = performance.now();
     target.click();
     while (performance.now() - started < 120000) {
       await new Promise((r) => requestAnimationFrame(r));
       if (${done}) return performance.now() - started;
     }
     return null;`,
    selector,
  );
  if (!timed.ok || timed.value === null) {
    const state = await inPage(driver, `return [...document.querySelectorAll(".review-card__toggle")].slice(0, 3).map((b) => b.getAttribute("aria-label") + "=" + b.getAttribute("aria-pressed"));`);
    throw new Error(`${selector}: ${timed.error ?? "never done"}; toggles: ${JSON.stringify(state.value)}`);
  }
  return round(timed.value);
}

const app = await launchApp({ profile });
try {
  const { driver } = app;
  await waitForShell(driver, "main", 180_000);
  await dismissSafetyNote(driver);
  await driver.manage().window().setRect({ width: 1280, height: 800 });
  await driver.manage().setTimeouts({ script: 900_000 });

  const staged = await inPage(
    driver,
    `const ids = await window.__OZLYN__.invoke("plugin:store|inventoryIds", { query: {} });
     const request = { kind: "price", listingIds: ids, controls: { priceMode: "increasePercent", percent: 10 } };
     await window.__OZLYN__.invoke("plugin:store|applyBulkEdit", { request, confirmed: true });
     return (await window.__OZLYN__.invoke("plugin:store|storeStatus")).changes;`,
  );
  if (!staged.ok) throw new Error(staged.error);

  // The sidebar's Export entry, found by its text.
  await inPage(driver, `[...document.querySelectorAll("button, a")].find((b) => b.textContent.trim() === "Export").setAttribute("data-bench", "export");`);
  const firstPaintMs = await clickToFrame(driver, `[data-bench="export"]`, `document.querySelector(".review-card:not(.review-card--loading)")`);
  await driver.wait(until.elementLocated(By.css(".review-card")), 60_000);

  const scroll = await inPage(
    driver,
    `const area = document.querySelector(".export-screen");
     const frame = () => new Promise((r) => requestAnimationFrame(r));
     const blank = () => area.querySelectorAll(".review-card--loading").length;
     const frames = [];
     const fills = [];
     let waiting = null;
     let last = await frame();
     // What drawing the window costs on this machine with nothing changing.
     const idle = [];
     for (let i = 0; i < 60; i++) { const now = await frame(); idle.push(now - last); last = now; }
     const step = 3 * area.clientHeight;
     // A fling through the first part of the list, then jumps far down it.
     const positions = [];
     for (let i = 1; i <= 200; i++) positions.push(i * step);
     for (let i = 1; i <= 20; i++) positions.push(Math.floor((area.scrollHeight * i) / 21));
     for (const top of positions) {
       area.scrollTop = top;
       const now = await frame();
       frames.push(now - last);
       last = now;
       if (blank() > 0 && waiting === null) waiting = now;
       if (blank() === 0 && waiting !== null) { fills.push(now - waiting); waiting = null; }
     }
     const settled = performance.now();
     while (blank() > 0 && performance.now() - settled < 30000) await frame();
     if (waiting !== null) fills.push(performance.now() - waiting);
     area.scrollTop = 0;
     await frame();
     return { idle, frames, fills, scrollHeight: area.scrollHeight };`,
  );
  if (!scroll.ok) throw new Error(scroll.error);
  await inPage(driver, "await new Promise((r) => setTimeout(r, 1000));");

  // The screen afresh, at the top, once its first cards are drawn: the first card's toggle.
  await inPage(driver, `[...document.querySelectorAll("button, a")].find((b) => b.textContent.trim() === "Listings").click();`);
  await driver.wait(until.elementLocated(By.css(".inventory-table, .listing-card")), 60_000);
  await inPage(driver, `document.querySelector('[data-bench="export"]').click();`);
  await driver.wait(
    async () => (await inPage(driver, `return document.querySelectorAll(".review-card--loading").length === 0 && !!document.querySelector(".review-card__toggle");`)).value,
    120_000,
    "the first cards were never drawn again",
  );
  const excludeOneMs = await clickToFrame(
    driver,
    `.review-card__toggle`,
    `document.querySelector(".review-card__toggle[aria-pressed=true]")`,
  );
  await inPage(driver, `await window.__OZLYN__.invoke("plugin:store|clearExclusions"); await new Promise((r) => setTimeout(r, 3000));`);

  await inPage(driver, `document.querySelector(".prepare-bar__button").setAttribute("data-bench", "prepare");`);
  const prepareMs = await clickToFrame(driver, `[data-bench="prepare"]`, `document.querySelector(".prepared")`);

  const { idle, frames, fills, scrollHeight } = scroll.value;
  console.log(
    JSON.stringify({
      listings: expectedRows,
      stagedChanges: staged.value,
      firstPaintMs,
      idleFrames: frameFigures(idle),
      scroll: {
        ...frameFigures(frames),
        scrollHeight,
        cardsFilledAfterMs: fills.length ? { median: round(quantile(fills, 0.5)), worst: round(Math.max(...fills)) } : null,
      },
      excludeOneMs,
      prepareMs,
    }),
  );
} finally {
  await app.close();
}
