// A node:test reporter that writes only the tests that failed, so that scripts/test can repeat
// them at the end of a long run.
import { failureText } from "./shown-failure.mjs";

export default async function* failedTests(source) {
  for await (const event of source) {
    if (event.type !== "test:fail") continue;
    const text = failureText(event.data);
    if (text) yield text;
  }
}
