// A node:test reporter that writes one line for every test as it ends, the failures with their
// errors, and the run's totals. Plain text whether or not the output is a terminal: without one,
// node's own default is TAP, where a failure sits in the middle of the stream.
import { failureText } from "./shown-failure.mjs";

export default async function* journeyProgress(source) {
  for await (const event of source) {
    const { data } = event;
    const indent = "  ".repeat(data.nesting ?? 0);
    if (event.type === "test:pass") {
      yield `${indent}✔ ${data.name} (${Math.round(data.details?.duration_ms ?? 0)} ms)\n`;
    } else if (event.type === "test:fail") {
      yield indent + (failureText(data) ?? `✖ ${data.name}\n`);
    } else if (event.type === "test:diagnostic" && (data.nesting ?? 0) === 0) {
      yield `ℹ ${data.message}\n`;
    }
  }
}
