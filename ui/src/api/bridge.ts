// The page's view of the host's command bridge (window.__OZLYN__, installed by the host before
// any page script). The interface runs under the desktop host exactly when the bridge exists.

export type EventHandler<T> = (event: { event: string; payload: T }) => void;

export interface HostBridge {
  // Bytes go as the raw body of the commands that take one; their other arguments as headers.
  invoke<T>(
    cmd: string,
    args?: Record<string, unknown> | Uint8Array,
    options?: { headers?: Record<string, string> },
  ): Promise<T>;
  transformCallback(callback: (payload: unknown) => void, once?: boolean): number;
  listen<T>(event: string, handler: EventHandler<T>): () => void;
  emit(event: string, payload?: unknown): Promise<void>;
}

declare global {
  interface Window {
    __OZLYN__?: HostBridge;
  }
}

export function hostBridge(): HostBridge | undefined {
  return window.__OZLYN__;
}

export function isDesktop(): boolean {
  return hostBridge() !== undefined;
}

// The host rejects with its error text; anything else (a thrown Error) is reduced to its message.
export function errorText(reason: unknown): string {
  if (typeof reason === "string") return reason;
  if (reason instanceof Error) return reason.message;
  return String(reason);
}

export async function invoke<T>(cmd: string, args?: Record<string, unknown>): Promise<T> {
  const bridge = hostBridge();
  if (!bridge) throw new Error(`${cmd} needs the desktop host`);
  return bridge.invoke<T>(cmd, args);
}
