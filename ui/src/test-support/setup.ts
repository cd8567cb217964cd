// Shared clean-up after every test: whatever the test harnesses mounted is taken down and the
// fake host bridge removed, so no test file repeats it and no test sees the last one's page.
import { afterEach } from "vitest";

const mounted = new Set<() => void>();

// Registers a mounted tree; the returned function takes it down once, by hand or after the test.
export function trackMounted(unmount: () => void): () => void {
  const once = () => {
    if (mounted.delete(once)) unmount();
  };
  mounted.add(once);
  return once;
}

afterEach(() => {
  for (const unmount of [...mounted]) unmount();
  delete window.__OZLYN__;
});
