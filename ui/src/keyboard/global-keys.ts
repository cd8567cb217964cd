// The window's own keys: the "g" go-to prefix, undo, the palette, the shortcuts reference and
// import. One handler for the whole window; keys of the table and of dialogs are theirs.
import type { Route } from "../state/ui-state";
import { isTextField } from "./text-field";

export const GO_TO_WINDOW_MS = 2000;
export const UNDO_TOAST_MS = 1500;

export const GO_TO_ROUTES: Readonly<Record<string, Route>> = {
  i: "inventory",
  n: "imports",
  c: "changes",
  r: "review",
  h: "history",
  s: "settings",
};

export type GlobalKeyActions = {
  goTo(route: Route): void;
  // The palette handles Ctrl+K (closing) and Ctrl+P (moving up) itself while it is open.
  isPaletteOpen(): boolean;
  openPalette(): void;
  // The shortcuts reference and the Import action belong to the main layout.
  isMainLayoutShown(): boolean;
  openShortcuts(): void;
  runImport(): void;
  // Undo the newest change and report whether the number of staged changes went down.
  undoLast(): Promise<boolean>;
  say(kind: "success" | "message", text: string, durationMs: number): void;
};

type Key = Pick<KeyboardEvent, "key" | "ctrlKey" | "metaKey" | "altKey" | "shiftKey" | "target"> & {
  preventDefault(): void;
};

export function createGlobalKeyHandler(actions: GlobalKeyActions) {
  let goToTimer: ReturnType<typeof setTimeout> | null = null;

  const closeGoTo = () => {
    if (goToTimer !== null) clearTimeout(goToTimer);
    goToTimer = null;
  };
  const openGoTo = () => {
    closeGoTo();
    goToTimer = setTimeout(closeGoTo, GO_TO_WINDOW_MS);
  };

  const undo = async () => {
    try {
      const wentDown = await actions.undoLast();
      if (wentDown) actions.say("success", "Undo last change", UNDO_TOAST_MS);
      else actions.say("message", "Nothing to undo", UNDO_TOAST_MS);
    } catch {
      actions.say("message", "Nothing to undo", UNDO_TOAST_MS);
    }
  };

  // Returns true when the key was taken.
  function handle(event: Key): boolean {
    const command = event.ctrlKey || event.metaKey;
    const plain = !command && !event.altKey;
    const inTextField = isTextField(event.target);

    if (goToTimer !== null) {
      // Closing the window leaves the key to whoever else wants it (Escape closes dialogs too).
      if (event.key === "Escape" || event.key === "Backspace") {
        closeGoTo();
        return false;
      }
      if (plain && event.key.length === 1) {
        const route = GO_TO_ROUTES[event.key.toLowerCase()];
        if (route) {
          event.preventDefault();
          closeGoTo();
          actions.goTo(route);
        }
        return true;
      }
    }

    const key = event.key.toLowerCase();
    if (command && !event.altKey && !event.shiftKey && key === "z") {
      event.preventDefault();
      void undo();
      return true;
    }
    if (command && !event.altKey && (key === "k" || key === "p")) {
      if (actions.isPaletteOpen()) return false;
      event.preventDefault();
      actions.openPalette();
      return true;
    }
    if (inTextField) return false;
    if (plain && event.key === "g") {
      event.preventDefault();
      openGoTo();
      return true;
    }
    if (!command && !event.altKey && event.key === "/") {
      event.preventDefault();
      actions.openPalette();
      return true;
    }
    if (!command && !event.altKey && event.key === "?") {
      if (!actions.isMainLayoutShown()) return false;
      event.preventDefault();
      actions.openShortcuts();
      return true;
    }
    if (command && !event.altKey && !event.shiftKey && key === "i") {
      if (!actions.isMainLayoutShown()) return false;
      event.preventDefault();
      actions.runImport();
      return true;
    }
    return false;
  }

  return { handle, dispose: closeGoTo };
}
