// The navigation targets of the sidebar, in their groups; the header bar names the current
// route after its item.
import type { LucideIcon } from "lucide-react";
import { ClipboardList, FileUp, History, Send, Settings, Store } from "lucide-react";
import type { Route } from "../state/ui-state";

export type NavItem = { label: string; route: Route; keys: string; icon: LucideIcon };

export const NAV_GROUPS: readonly (readonly NavItem[])[] = [
  [
    { label: "Listings", route: "inventory", keys: "g i", icon: Store },
    { label: "Imports", route: "imports", keys: "g n", icon: FileUp },
  ],
  [
    { label: "Changes", route: "changes", keys: "g c", icon: ClipboardList },
    { label: "Export", route: "review", keys: "g r", icon: Send },
    { label: "History", route: "history", keys: "g h", icon: History },
  ],
];

export const SETTINGS_ITEM: NavItem = { label: "Settings", route: "settings", keys: "g s", icon: Settings };

const ALL_ITEMS = [...NAV_GROUPS.flat(), SETTINGS_ITEM];

// The item's label, or the route id itself for a route no item leads to.
export function routeTitle(route: string): string {
  return ALL_ITEMS.find((item) => item.route === route)?.label ?? route;
}
