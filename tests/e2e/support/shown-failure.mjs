// How a journey reporter writes a failed test: its file, its name and its error, indented, without
// the stack frames inside the test runner, which say nothing about the failure. Nothing for a
// suite that failed only because one of its tests did: that test is written on its own.
import { inspect } from "node:util";

function shown(error) {
  return inspect(error)
    .split("\n")
    .filter((line) => !/^\s*at .*(node:|node_modules|\(<anonymous>\))/.test(line))
    .join("\n")
    .replace(/^/gm, "    ");
}

export function failureText({ name, file, details }) {
  const error = details?.error;
  if (error?.failureType === "subtestsFailed") return null;
  const where = file ? `${file}: ` : "";
  return `✖ ${where}${name}\n${shown(error?.cause ?? error)}\n\n`;
}
