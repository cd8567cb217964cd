// Installs the window's key handler for as long as the shell is shown. The shell hands in its
// Import action (Ctrl+I shares the header button's busy flag), so the keys never import the shell.
import { useEffect, useRef } from "react";
import { undoLast } from "../api/store";
import { toast } from "../kit/toasts";
import { useApp } from "../state/app-store";
import { useUI } from "../state/ui-state";
import { createGlobalKeyHandler } from "./global-keys";

async function undoAndCompare(): Promise<boolean> {
  const { refresh } = useApp.getState();
  const before = (await refresh()).changes;
  await undoLast();
  return (await refresh()).changes < before;
}

export function useGlobalKeyboard(mainLayoutShown: boolean, runImport: () => Promise<void>): void {
  const mainLayout = useRef(mainLayoutShown);
  mainLayout.current = mainLayoutShown;
  const importAction = useRef(runImport);
  importAction.current = runImport;

  useEffect(() => {
    const handler = createGlobalKeyHandler({
      goTo: (route) => useUI.getState().setRoute(route),
      isPaletteOpen: () => useUI.getState().commandOpen,
      openPalette: () => useUI.getState().setCommandOpen(true),
      isMainLayoutShown: () => mainLayout.current,
      openShortcuts: () => useUI.getState().setShortcutsOpen(true),
      runImport: () => void importAction.current(),
      undoLast: undoAndCompare,
      say: (kind, text, duration) => toast[kind](text, { duration }),
    });
    // Capture phase: a key the go-to prefix takes reaches nothing else.
    const onKeyDown = (event: KeyboardEvent) => {
      if (handler.handle(event)) event.stopPropagation();
    };
    window.addEventListener("keydown", onKeyDown, true);
    return () => {
      window.removeEventListener("keydown", onKeyDown, true);
      handler.dispose();
    };
  }, []);
}
