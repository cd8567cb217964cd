// Runs every end-to-end journey (*.test.mjs) against the built ozlyn. Needs a display: the
// caller (scripts/test) provides Xvfb and a temporary HOME and XDG folders.
import { spawnSync } from "node:child_process";
import { readdirSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const journeys = readdirSync(here).filter((name) => name.endsWith(".test.mjs")).map((name) => path.join(here, name));
const result = spawnSync(process.execPath, ["--test", "--test-concurrency=1", ...journeys], { stdio: "inherit" });
process.exit(result.status ?? 1);
