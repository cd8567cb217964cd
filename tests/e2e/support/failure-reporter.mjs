// A node:test reporter that writes only the tests that failed, each with its file and error, so
// that scripts/test can repeat them at the end of a long run.
import { inspect } from "node:util";

// Indented, without the stack frames inside the test runner, which say nothing about the failure.
function shown(error) {
  return inspect(error)
    .split("\n")
    .filter((line) => !/^\s*at .*(node:|node_modules|\(<anonymous>\))/.test(line))
    .join("\n")
    .replace(/^/gm, "    ");
}

export default async function* failedTests(source) {
  for await (const event of source) {
    if (event.type !== "test:fail") {
      continue;
    }
    const { name, file, details } = event.data;
    const error = details?.error;
    // A suite fails when one of its tests did; that test is written on its own.
    if (error?.failureType === "subtestsFailed") {
      continue;
    }
    const where = file ? `${file}: ` : "";
    yield `✖ ${where}${name}\n${shown(error?.cause ?? error)}\n\n`;
  }
}
