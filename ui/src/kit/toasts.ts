// The toast queue: what is on screen and for how long. A small store of its own so any code,
// inside or outside a component, can say something; the Toaster only draws it.
import { create } from "zustand";
import { errorWording } from "./wording";

export type ToastKind = "success" | "info" | "warning" | "error" | "message";

export interface Toast {
  id: number;
  kind: ToastKind;
  text: string;
}

export interface ToastOptions {
  duration?: number; // ms
}

const TOAST_DURATION_MS = 4000;
// More than this buries the newest message under old ones; the oldest makes room.
const MAX_VISIBLE_TOASTS = 3;

interface ToastQueue {
  toasts: Toast[];
  show(kind: ToastKind, text: string, options?: ToastOptions): number;
  dismiss(id: number): void;
}

const timers = new Map<number, ReturnType<typeof setTimeout>>();
let nextId = 1;

function forget(id: number): void {
  clearTimeout(timers.get(id));
  timers.delete(id);
}

export const useToasts = create<ToastQueue>((set, get) => ({
  toasts: [],
  show(kind, text, options) {
    const id = nextId++;
    const all = [...get().toasts, { id, kind, text }];
    const pushedOut = all.slice(0, Math.max(0, all.length - MAX_VISIBLE_TOASTS));
    pushedOut.forEach((toast) => forget(toast.id));
    set({ toasts: all.slice(pushedOut.length) });
    timers.set(id, setTimeout(() => get().dismiss(id), options?.duration ?? TOAST_DURATION_MS));
    return id;
  },
  dismiss(id) {
    forget(id);
    set((queue) => ({ toasts: queue.toasts.filter((toast) => toast.id !== id) }));
  },
}));

const toastOf = (kind: ToastKind) => (text: string, options?: ToastOptions) =>
  useToasts.getState().show(kind, text, options);

export const toast = {
  success: toastOf("success"),
  info: toastOf("info"),
  warning: toastOf("warning"),
  message: toastOf("message"),
  // Any thrown value; the seller sees it through the error wording.
  error: (error: unknown, options?: ToastOptions) =>
    useToasts.getState().show("error", errorWording(error), options),
};

// A click handler that runs `action` and says in an error toast what went wrong.
export const reportingFailure = (action: () => Promise<unknown>) => () => {
  action().catch((error: unknown) => toast.error(error));
};
