// The rows of the keyboard shortcuts reference, in the order they are drawn.
export type ShortcutRow = { keys: string; label: string };

export const SHORTCUT_ROWS: readonly ShortcutRow[] = [
  { keys: "Ctrl K", label: "Open command palette" },
  { keys: "Ctrl I", label: "Import listings" },
  { keys: "Ctrl Z", label: "Undo last change" },
  { keys: "G I", label: "Go to Listings" },
  { keys: "G C", label: "Go to Changes" },
  { keys: "G R", label: "Go to Export" },
  { keys: "G H", label: "Go to History" },
  { keys: "G N", label: "Go to Imports" },
  { keys: "G S", label: "Go to Settings" },
  { keys: "↑ ↓", label: "Navigate table rows" },
  { keys: "Enter", label: "Open listing details" },
  { keys: "Space", label: "Toggle selection" },
  { keys: "Esc", label: "Close drawer / dialog" },
];
