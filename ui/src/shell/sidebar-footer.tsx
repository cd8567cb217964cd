// The expanded sidebar's last line: how many listings and staged changes the workspace holds.
import { selectChanges, selectListings, useApp } from "../state/app-store";
import { countNoun } from "../kit/count-words";

export function sidebarCountsText(listings: number, changes: number): string {
  return `${countNoun(listings, "listing", "listings", listings.toLocaleString("en-US"))} · ${countNoun(changes, "change", "changes")}`;
}

export function SidebarFooter() {
  const listings = useApp(selectListings);
  const changes = useApp(selectChanges);
  return <p className="sidebar__footer tabular">{sidebarCountsText(listings, changes)}</p>;
}
