// The page's view of the host's command bridge (window.__OZLYN__, installed by the host before
// any page script). The interface runs under the desktop host exactly when the bridge exists.

export type EventHandler<T> = (event: { event: string; payload: T }) => void;

// What a failed command rejects with before invoke() below turns it into a HostError: the
// host's error code ("file_not_found", the table in errors/error_code.h) and its message.
export interface HostFailure {
  code: string;
  message: string;
}

export interface HostBridge {
  // Bytes go as the raw body of the commands that take one; their other arguments as headers.
  // Rejects with a HostFailure.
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

// A command the host refused or that failed there: the page words it by its code.
export class HostError extends Error {
  readonly code: string;

  constructor(code: string, message: string) {
    super(message);
    this.name = "HostError";
    this.code = code;
  }
}

export function hostBridge(): HostBridge | undefined {
  return window.__OZLYN__;
}

export function isDesktop(): boolean {
  return hostBridge() !== undefined;
}

function isHostFailure(reason: unknown): reason is HostFailure {
  if (typeof reason !== "object" || reason === null) return false;
  const { code, message } = reason as Record<string, unknown>;
  return typeof code === "string" && typeof message === "string";
}

// The text of any thrown value: a host failure's or an Error's message, anything else as text.
export function errorText(reason: unknown): string {
  if (reason instanceof Error || isHostFailure(reason)) return reason.message;
  return String(reason);
}

// The host's error code of a thrown value; undefined for errors that did not come from the host.
export function errorCode(reason: unknown): string | undefined {
  return reason instanceof HostError || isHostFailure(reason) ? reason.code : undefined;
}

function hostError(reason: unknown): unknown {
  return isHostFailure(reason) && !(reason instanceof HostError)
    ? new HostError(reason.code, reason.message)
    : reason;
}

// Sends a command; a failure rejects with a HostError.
export async function invoke<T>(
  cmd: string,
  args?: Record<string, unknown> | Uint8Array,
  options?: { headers?: Record<string, string> },
): Promise<T> {
  const bridge = hostBridge();
  if (!bridge) throw new Error(`${cmd} needs the desktop host`);
  try {
    return await (options ? bridge.invoke<T>(cmd, args, options) : bridge.invoke<T>(cmd, args));
  } catch (reason) {
    throw hostError(reason);
  }
}
