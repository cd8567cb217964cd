// Start-up and bridge figures of the real application (a measurement, not a test):
//  - process start to the first bridge call answered (the interface's name and version), over
//    several fresh launches; the clock starts when the session request that spawns ozlyn is sent;
//  - round trip of one small command (plugin:app|version) from the page, 1000 calls in a row,
//    as the median of 100 blocks of 10 sequential calls.
// Run through bench/startup/run (private HOME, Xvfb). Prints one JSON line.
import { inPage, launchApp, waitForVersion } from "../../tests/e2e/support/app.mjs";

const launches = Number(process.env.OZLYN_BENCH_LAUNCHES ?? 5);
const calls = 1000;
const block = 10;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const round = (ms) => Math.round(ms * 1000) / 1000;

const startToFirstCall = [];
let roundTrip;
for (let i = 0; i < launches; ++i) {
  const started = Date.now();
  const app = await launchApp();
  try {
    await waitForVersion(app.driver);
    const answered = await inPage(
      app.driver,
      `return performance.timeOrigin + performance.getEntriesByName("ozlyn:first-bridge-call")[0].startTime;`,
    );
    if (!answered.ok) throw new Error(answered.error);
    startToFirstCall.push(answered.value - started);
    if (i === 0) {
      // The page's clock is coarse (about 1 ms), so calls are timed in blocks of ten.
      const timed = await inPage(
        app.driver,
        `const blocks = [];
         for (let b = 0; b < ${calls / block}; ++b) {
           const t = performance.now();
           for (let n = 0; n < ${block}; ++n) await window.__OZLYN__.invoke("plugin:app|version");
           blocks.push((performance.now() - t) / ${block});
         }
         return blocks;`,
      );
      if (!timed.ok) throw new Error(timed.error);
      const perCall = timed.value;
      const sorted = [...perCall].sort((a, b) => a - b);
      roundTrip = {
        calls,
        medianMs: round(median(perCall)),
        p95Ms: round(sorted[Math.floor(0.95 * sorted.length)]),
        meanMs: round(perCall.reduce((a, b) => a + b, 0) / perCall.length),
      };
    }
  } finally {
    await app.close();
  }
}

console.log(
  JSON.stringify({
    startToFirstBridgeCallMs: { launches, median: round(median(startToFirstCall)), all: startToFirstCall.map(round) },
    bridgeRoundTrip: roundTrip,
  }),
);
