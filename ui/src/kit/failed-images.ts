// The image addresses that failed to load during this run. Once an address is here no
// thumbnail asks for it again; thumbnails already showing it switch to the placeholder too.

const failed = new Set<string>();
const listeners = new Set<() => void>();

export function hasFailed(src: string): boolean {
  return failed.has(src);
}

export function markFailed(src: string): void {
  if (failed.has(src)) return;
  failed.add(src);
  listeners.forEach((listener) => listener());
}

export function subscribeFailedImages(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

// Tests start from an empty set; the application never forgets a failure.
export function forgetFailedImagesForTests(): void {
  failed.clear();
}
