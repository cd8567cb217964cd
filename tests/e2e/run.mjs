// Runs every end-to-end journey (*.test.mjs) against the built ozlyn. Needs a display: the
// caller (scripts/test) provides Xvfb and a temporary HOME and XDG folders. With
// OZLYN_JOURNEY_FAILURES set, the failed tests and their errors are also written to that file.
import { spawnSync } from "node:child_process";
import { readdirSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const journeys = readdirSync(here).filter((name) => name.endsWith(".test.mjs")).map((name) => path.join(here, name));
const reporters = [`--test-reporter=${path.join(here, "support/progress-reporter.mjs")}`, "--test-reporter-destination=stdout"];
if (process.env.OZLYN_JOURNEY_FAILURES) {
  reporters.push(
    `--test-reporter=${path.join(here, "support/failure-reporter.mjs")}`,
    `--test-reporter-destination=${process.env.OZLYN_JOURNEY_FAILURES}`,
  );
}
const result = spawnSync(process.execPath, ["--test", "--test-concurrency=1", ...reporters, ...journeys], {
  stdio: "inherit",
});
process.exit(result.status ?? 1);
