// The expanded sidebar's last line: how many listings and staged changes the workspace holds.
import { selectChanges, selectListings, useApp } from "../state/app-store";

export function sidebarCountsText(listings: number, changes: number): string {
  return `${listings.toLocaleString("en-US")} listings · ${changes} changes`;
}

export function SidebarFooter() {
  const listings = useApp(selectListings);
  const changes = useApp(selectChanges);
  return <p className="sidebar__footer tabular">{sidebarCountsText(listings, changes)}</p>;
}
