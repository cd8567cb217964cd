// The palette's fixed entries: where each navigation entry leads and which action each action
// entry runs. The match text is what cmdk's filter scores the query against, so it is the
// item's value; labels are only drawn.
import {
  ClipboardList,
  FileUp,
  History,
  Send,
  Settings,
  Store,
  Trash2,
  Undo2,
  Upload,
  type LucideIcon,
} from "lucide-react";
import type { Route } from "../state/ui-state";

export type NavigateEntry = { label: string; hint: string; match: string; route: Route; icon: LucideIcon };

export const NAVIGATE_ENTRIES: readonly NavigateEntry[] = [
  { label: "Listings", hint: "g i", match: "navigate Listings", route: "inventory", icon: Store },
  { label: "Imports", hint: "g n", match: "navigate Imports", route: "imports", icon: FileUp },
  { label: "Changes", hint: "g c", match: "navigate Changes", route: "changes", icon: ClipboardList },
  { label: "Export", hint: "g r", match: "navigate Export", route: "review", icon: Send },
  { label: "History", hint: "g h", match: "navigate History", route: "history", icon: History },
  { label: "Settings", hint: "g s", match: "navigate Settings", route: "settings", icon: Settings },
];

export type PaletteAction = "import" | "undoLast" | "clearAll";

export type ActionEntry = {
  label: string;
  hint?: string;
  match: string;
  action: PaletteAction;
  // Undo and clear-all act on staged changes; without any they stay listed but inert.
  needsChanges: boolean;
  icon: LucideIcon;
};

export const ACTION_ENTRIES: readonly ActionEntry[] = [
  { label: "Import listings…", hint: "Ctrl I", match: "import listings", action: "import", needsChanges: false, icon: Upload },
  { label: "Undo last change", hint: "Ctrl Z", match: "undo last", action: "undoLast", needsChanges: true, icon: Undo2 },
  { label: "Clear all pending changes", match: "clear all changes", action: "clearAll", needsChanges: true, icon: Trash2 },
];
