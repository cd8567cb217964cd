// The Changes screen of the real application with one staged change on each of 100,000 listings
// (a measurement, not a test). Staged before launch; the page is driven through WebKitWebDriver.
//  - first paint: from the click on "Changes" in the sidebar to the frame after the first cards
//    with their rows are on screen, a few times over (the screen is left for Listings between);
//  - scrolling: the duration of every animation frame with nothing changing (what drawing the
//    window costs on this machine), while scrolling at reading speed (40 px a frame) and while
//    flinging five screens a frame, with the page's own work in each scrolling frame (the scroll
//    handled and the style and layout that follow) and how long cards drawn blank after a move
//    took to be filled from the store;
//  - undo of one change: from the click on a card's "Undo this change" to the frame after the
//    header says one change fewer, a few times over;
//  - the store's share: one window of 50 cards asked of the store directly, a few times over.
// Run through bench/ui/run-changes. Prints one JSON line.
import { dismissSafetyNote, inPage, launchApp, waitForShell } from "../../tests/e2e/support/app.mjs";

const profile = process.env.OZLYN_BENCH_PROFILE;
const expectedRows = Number(process.env.OZLYN_BENCH_ROWS ?? 100000);
const round = (ms) => Math.round(ms * 100) / 100;
const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};
const figures = (values) =>
  values.length
    ? { count: values.length, medianMs: round(quantile(values, 0.5)), p95Ms: round(quantile(values, 0.95)), worstMs: round(Math.max(...values)) }
    : null;

async function measured(driver, body) {
  const result = await inPage(driver, body);
  if (!result.ok) throw new Error(result.error);
  return result.value;
}

const app = await launchApp({ profile });
try {
  const { driver } = app;
  await waitForShell(driver, "main", 180_000);
  await dismissSafetyNote(driver);
  await driver.manage().window().setRect({ width: 1280, height: 800 });
  await driver.manage().setTimeouts({ script: 900_000 });

  const firstPaint = [];
  for (let run = 0; run < 4; run++) {
    const ms = await measured(
      driver,
      `const frame = () => new Promise((r) => requestAnimationFrame(r));
       const nav = (label) => [...document.querySelectorAll("nav button")].find((b) => b.textContent.trim().startsWith(label));
       nav("Listings").click();
       while (!document.querySelector(".status-bar")) await frame();
       await new Promise((r) => setTimeout(r, 500));
       const started = performance.now();
       nav("Changes").click();
       while (!document.querySelector(".change-card:not(.change-card--waiting) .change-row")) {
         if (performance.now() - started > 60000) throw new Error("no cards after a minute");
         await frame();
       }
       await frame();
       return performance.now() - started;`,
    );
    firstPaint.push(ms);
  }
  const expected = `${expectedRows.toLocaleString("en-US")} change`;
  const header = await measured(driver, `return document.querySelector(".page__description")?.textContent ?? "";`);
  if (!header.replace(/,/g, "").startsWith(`${expectedRows} change`)) {
    throw new Error(`the screen does not show ${expected}s: "${header}"`);
  }

  const scroll = await measured(
    driver,
    `const area = document.querySelector(".changes-screen");
     const frame = () => new Promise((r) => requestAnimationFrame(r));
     const blank = () => area.querySelectorAll(".change-card--waiting").length;
     const work = [];
     const timed = async (positions, onFrame = () => {}) => {
       const frames = [];
       let last = await frame();
       for (const top of positions) {
         if (top !== null) {
           const started = performance.now();
           area.scrollTop = top;
           area.dispatchEvent(new Event("scroll"));
           void area.scrollHeight;
           work.push(performance.now() - started);
         }
         const now = await frame();
         frames.push(now - last);
         last = now;
         onFrame(now);
       }
       return frames;
     };
     const fills = [];
     let waiting = null;
     const watch = (now) => {
       if (blank() > 0 && waiting === null) waiting = now;
       if (blank() === 0 && waiting !== null) { fills.push(now - waiting); waiting = null; }
     };
     const idle = await timed(Array(120).fill(null));
     const reading = await timed(Array.from({ length: 300 }, (_, i) => i * 40), watch);
     const readingWork = work.splice(0);
     const step = 5 * area.clientHeight;
     const fling = await timed(Array.from({ length: 300 }, (_, i) => 20000 + i * step), watch);
     return { idle, reading, readingWork, fling, flingWork: work, fills, scrollHeight: area.scrollHeight };`,
  );

  const undo = [];
  for (let run = 0; run < 4; run++) {
    const ms = await measured(
      driver,
      `const area = document.querySelector(".changes-screen");
       const frame = () => new Promise((r) => requestAnimationFrame(r));
       area.scrollTop = 0;
       const undoButton = () => document.querySelector(".change-card:not(.change-card--waiting) button[aria-label='Undo this change']");
       const asked = performance.now();
       while (!undoButton()) {
         if (performance.now() - asked > 60000) throw new Error("no card at the top after a minute");
         await frame();
       }
       await new Promise((r) => setTimeout(r, 500));
       const description = () => document.querySelector(".page__description").textContent;
       const before = description();
       const started = performance.now();
       undoButton().click();
       while (description() === before) {
         if (performance.now() - started > 60000) throw new Error("the undo did not show in a minute");
         await frame();
       }
       await frame();
       return performance.now() - started;`,
    );
    undo.push(ms);
  }

  const storeWindow = [];
  for (let run = 0; run < 5; run++) {
    storeWindow.push(
      await measured(
        driver,
        `const started = performance.now();
         await window.__OZLYN__.invoke("plugin:store|changeGroups", { from: 0, to: 50 });
         return performance.now() - started;`,
      ),
    );
  }

  console.log(
    JSON.stringify({
      stagedChanges: expectedRows,
      firstPaint: figures(firstPaint),
      scrollHeight: scroll.scrollHeight,
      idleFrames: figures(scroll.idle),
      readingScroll: { ...figures(scroll.reading), pageWork: figures(scroll.readingWork) },
      fling: { ...figures(scroll.fling), pageWork: figures(scroll.flingWork), cardsFilledAfter: figures(scroll.fills) },
      undoOneChange: figures(undo),
      storeWindowOf50: figures(storeWindow),
    }),
  );
} finally {
  await app.close();
}
