// Prints the failed files and tests of a vitest JSON report (--reporter=json), each with its
// failure messages. Usage: node scripts/vitest-failures.mjs <report.json>
import { readFileSync } from "node:fs";

// Stack frames inside the test runner say nothing about the failure.
function withoutRunnerFrames(text) {
  return text
    .split("\n")
    .filter((line) => !/^\s*at .*(node:|node_modules|\(<anonymous>\))/.test(line))
    .join("\n");
}

const report = JSON.parse(readFileSync(process.argv[2], "utf8"));
for (const file of report.testResults ?? []) {
  const failed = (file.assertionResults ?? []).filter((test) => test.status === "failed");
  if (file.status !== "failed" && failed.length === 0) {
    continue;
  }
  console.log(`✖ ${file.name}`);
  // A file that fails to load or set up has a message of its own and no failed test.
  if (file.message) {
    console.log(file.message.replace(/^/gm, "    "));
  }
  for (const test of failed) {
    console.log(`  ✖ ${test.fullName}`);
    for (const message of test.failureMessages ?? []) {
      console.log(withoutRunnerFrames(message).replace(/^/gm, "      "));
    }
  }
}
