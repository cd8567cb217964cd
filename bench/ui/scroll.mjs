// Scrolling and searching the Listings table of the real application (a measurement, not a
// test). The inventory was imported before launch; the page is driven through WebKitWebDriver.
//  - frames: the duration of every animation frame, first with nothing changing (what drawing the
//    window costs on this machine), then scrolling one row a frame, then flinging five screens a
//    frame from the top to the bottom, with how long rows drawn blank after a move took
//    to be filled from the store;
//  - the page's own work in each scrolling frame: the scroll handled at once (the table's script
//    and its DOM changes) and the style and layout that follow, timed up to the point where the
//    window's painting and drawing would begin;
//  - keystroke to rows: a character typed into the search field, from its keydown to the frame
//    after the store's answer for the new text was put on screen, for a few searches in a row.
// Run through bench/ui/run. Prints one JSON line.
import { By, dismissSafetyNote, inPage, launchApp, until, waitForShell } from "../../tests/e2e/support/app.mjs";

const profile = process.env.OZLYN_BENCH_PROFILE;
const expectedRows = Number(process.env.OZLYN_BENCH_ROWS ?? 100000);
const round = (ms) => Math.round(ms * 100) / 100;
const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};

const app = await launchApp({ profile });
try {
  const { driver } = app;
  // The store loads 100,000 listings before the first screen.
  await waitForShell(driver, "main", 180_000);
  await dismissSafetyNote(driver);
  await driver.manage().window().setRect({ width: 1280, height: 800 });
  await driver.manage().setTimeouts({ script: 900_000 });
  await driver.wait(async () => {
    const text = await inPage(driver, `return document.querySelector(".status-bar")?.textContent ?? "";`);
    return text.value.includes(`of ${expectedRows.toLocaleString("en-US")} listings`);
  }, 60_000, "the inventory did not show every listing");

  // The frame times of this machine's drawing alone, with nothing changing, then of scrolling
  // at reading speed (one row a frame), then of a fling through the whole list.
  const scroll = await inPage(
    driver,
    `const area = document.querySelector(".inventory-table");
     const frame = () => new Promise((r) => requestAnimationFrame(r));
     const blankRows = () => area.querySelectorAll(".table-row--pending").length;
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
     const idle = await timed(Array(120).fill(null));
     const reading = await timed(Array.from({ length: 300 }, (_, i) => 20000 + i * 40));
     const readingWork = work.splice(0);
     const fills = [];
     let waiting = null;
     // Five screens a frame from top to bottom: every frame draws rows never drawn before.
     const step = 5 * area.clientHeight;
     const positions = [];
     for (let top = 0; top < area.scrollHeight - step; top += step) positions.push(top);
     const fling = await timed(positions, (now) => {
       if (blankRows() > 0 && waiting === null) waiting = now;
       if (blankRows() === 0 && waiting !== null) { fills.push(now - waiting); waiting = null; }
     });
     return { idle, reading, readingWork, fling, flingWork: work, fills, scrollHeight: area.scrollHeight };`,
  );
  if (!scroll.ok) throw new Error(scroll.error);

  const search = await driver.findElement(By.css(`input[aria-label="Search listings"]`));
  const typed = [];
  for (const text of ["graphite", "#4", "iphone 13 pro #9"]) {
    await search.clear();
    await driver.wait(until.elementLocated(By.css(".inventory-table")), 10_000);
    await inPage(driver, "await new Promise((r) => setTimeout(r, 500));");
    for (const key of text) {
      await inPage(
        driver,
        `window.__benchMarks = performance.getEntriesByName("ozlyn:inventory-rows").length;
         window.__benchKeyAt = null;
         document.addEventListener("keydown", () => { window.__benchKeyAt = performance.now(); }, { once: true, capture: true });`,
      );
      await search.sendKeys(key);
      // From the keydown to the frame after the answer to that text reached the screen.
      const latency = await inPage(
        driver,
        `const started = performance.now();
         while (performance.now() - started < 5000) {
           await new Promise((r) => requestAnimationFrame(r));
           if (performance.getEntriesByName("ozlyn:inventory-rows").length > window.__benchMarks) {
             await new Promise((r) => requestAnimationFrame(r));
             return performance.now() - window.__benchKeyAt;
           }
         }
         return null;`,
      );
      if (latency.ok && latency.value !== null) typed.push(latency.value);
    }
  }

  const { idle, reading, readingWork, fling, flingWork, fills, scrollHeight } = scroll.value;
  const frameFigures = (frames) => ({
    frames: frames.length,
    medianMs: round(quantile(frames, 0.5)),
    p95Ms: round(quantile(frames, 0.95)),
    worstMs: round(Math.max(...frames)),
  });
  console.log(
    JSON.stringify({
      listings: expectedRows,
      scrollHeight,
      idleFrames: frameFigures(idle),
      readingScroll: { ...frameFigures(reading), pageWork: frameFigures(readingWork) },
      fling: {
        ...frameFigures(fling),
        pageWork: frameFigures(flingWork),
        rowsFilledAfterMs: fills.length ? { median: round(quantile(fills, 0.5)), worst: round(Math.max(...fills)) } : null,
      },
      keystrokeToRows: typed.length
        ? { keystrokes: typed.length, medianMs: round(quantile(typed, 0.5)), worstMs: round(Math.max(...typed)) }
        : null,
    }),
  );
} finally {
  await app.close();
}
