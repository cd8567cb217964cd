// For the welcome screen's tests: a stand-in for the host bridge that answers each store command
// from a table and lets a test raise the store's events.
import { vi } from "vitest";
import type { HostBridge } from "../api/bridge";

type Answer = (args: unknown) => unknown;
type Call = { args: unknown; headers?: Record<string, string> };
type Handler = (event: { event: string; payload: unknown }) => void;

export type TestBridge = HostBridge & {
  calls(command: string): Call[];
  raise(event: string, payload: unknown): void;
};

// `answers` maps a command ("plugin:store|enterDemo") to its answer; a thrown error or a
// rejected promise becomes the host's rejection. Unknown commands reject.
export function installTestBridge(answers: Record<string, Answer>): TestBridge {
  const handlers = new Map<string, Set<Handler>>();
  const invoke = vi.fn(async (command: string, args?: unknown, _options?: { headers?: Record<string, string> }) => {
    const answer = answers[command];
    if (!answer) throw `no answer for ${command}`;
    return answer(args);
  });
  const bridge: TestBridge = {
    invoke: invoke as HostBridge["invoke"],
    transformCallback: vi.fn(() => 1),
    listen: ((event: string, handler: Handler) => {
      const set = handlers.get(event) ?? new Set<Handler>();
      set.add(handler);
      handlers.set(event, set);
      return () => set.delete(handler);
    }) as HostBridge["listen"],
    emit: vi.fn(async () => {}),
    calls: (command) =>
      invoke.mock.calls
        .filter(([name]) => name === command)
        .map(([, args, options]) => ({ args, headers: options?.headers })),
    raise: (event, payload) => handlers.get(event)?.forEach((handler) => handler({ event, payload })),
  };
  window.__OZLYN__ = bridge;
  return bridge;
}
