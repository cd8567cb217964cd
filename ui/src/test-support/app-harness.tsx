// Shared by the interface's tests: a fake host bridge that answers per command and can raise store
// events, fresh stores per test, and rendering inside the providers the shell gives at its root.
import { act, type ReactNode } from "react";
import { createRoot, type Root } from "react-dom/client";
import { MotionGlobalConfig } from "motion/react";
import { vi } from "vitest";
import type { HostBridge } from "../api/bridge";
import type { StoreStatus } from "../api/store-types";
import { TooltipProvider } from "../kit/tooltip";
import { useToasts } from "../kit/toasts";
import { useApp } from "../state/app-store";
import { useUI } from "../state/ui-state";
import { trackMounted } from "./setup";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;
// happy-dom's animations reject when motion cancels them; the tests look at states, not motion.
MotionGlobalConfig.skipAnimations = true;

type Answer = (args: unknown) => unknown;

export type FakeBridge = HostBridge & {
  invoke: ReturnType<typeof vi.fn>;
  raise(event: string, payload: unknown): void;
  calls(cmd: string): unknown[];
};

// Unknown commands reject, so a test notices a call it did not expect.
export function installBridge(answers: Record<string, Answer>): FakeBridge {
  const listeners = new Map<string, Set<(e: { event: string; payload: unknown }) => void>>();
  const invoke = vi.fn(async (cmd: string, args?: unknown) => {
    const answer = answers[cmd];
    if (!answer) throw new Error(`unexpected command ${cmd}`);
    return answer(args);
  });
  const bridge: FakeBridge = {
    invoke: invoke as FakeBridge["invoke"],
    transformCallback: vi.fn(() => 1),
    listen: ((event: string, handler: (e: { event: string; payload: unknown }) => void) => {
      const set = listeners.get(event) ?? new Set();
      set.add(handler);
      listeners.set(event, set);
      return () => set.delete(handler);
    }) as HostBridge["listen"],
    emit: vi.fn(async () => {}),
    raise: (event, payload) => listeners.get(event)?.forEach((handler) => handler({ event, payload })),
    calls: (cmd) => invoke.mock.calls.filter(([name]) => name === cmd).map(([, args]) => args),
  };
  window.__OZLYN__ = bridge;
  return bridge;
}

export function storeStatus(fields: Partial<StoreStatus> = {}): StoreStatus {
  return {
    ready: true,
    loading: false,
    repo: "sqlite",
    unsavedReason: null,
    unreadableInventory: null,
    workspace: "real",
    isDesktop: true,
    listings: 0,
    changes: 0,
    imports: 0,
    history: 0,
    bulkOps: 0,
    revisions: 0,
    excluded: 0,
    lastRevisionId: null,
    lastResultSummary: null,
    settings: {},
    ...fields,
  };
}

export function resetStores(status: Partial<StoreStatus> = {}): void {
  useUI.setState(useUI.getInitialState(), true);
  useApp.setState({ status: storeStatus(status), version: "0.1.5", failure: null });
  useToasts.setState({ toasts: [] });
}

export function toastTexts(): [string, string][] {
  return useToasts.getState().toasts.map((t) => [t.kind, t.text]);
}

export type Mounted = { container: HTMLDivElement; rerender(node: ReactNode): void; unmount(): void };

export async function mount(node: ReactNode): Promise<Mounted> {
  const container = document.createElement("div");
  document.body.append(container);
  const root: Root = createRoot(container);
  await act(async () => root.render(<TooltipProvider>{node}</TooltipProvider>));
  return {
    container,
    rerender: (next) => root.render(<TooltipProvider>{next}</TooltipProvider>),
    unmount: trackMounted(() => {
      act(() => root.unmount());
      container.remove();
    }),
  };
}

export function buttonNamed(scope: ParentNode, name: string): HTMLButtonElement {
  const match = [...scope.querySelectorAll("button")].find(
    (b) => (b.getAttribute("aria-label") ?? b.textContent?.trim()) === name,
  );
  if (!match) throw new Error(`no button named "${name}"`);
  return match;
}

export const hasButtonNamed = (scope: ParentNode, name: string) =>
  [...scope.querySelectorAll("button")].some((b) => (b.getAttribute("aria-label") ?? b.textContent?.trim()) === name);

export async function click(element: Element): Promise<void> {
  await act(async () => {
    (element as HTMLElement).click();
  });
}
