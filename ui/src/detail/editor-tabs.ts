// The editor's tabs, in order, and how many pending changes each one shows.
import type { ListingDetail } from "../api/store-views";
import { counted } from "./plural";

export type TabId = "essentials" | "photos" | "itemSpecifics" | "rawData";

export const TABS: readonly { id: TabId; label: string }[] = [
  { id: "essentials", label: "Essentials" },
  { id: "photos", label: "Photos" },
  { id: "itemSpecifics", label: "Item specifics" },
  { id: "rawData", label: "Raw data" },
];

export function pendingInTab(detail: Pick<ListingDetail, "tabCounts">, tab: TabId): number {
  return tab === "rawData" ? 0 : detail.tabCounts[tab];
}

export const pendingHover = (count: number) => `${counted(count, "pending change")} in this tab`;

export const tabId = (tab: TabId) => `listing-editor-tab-${tab}`;
export const panelId = "listing-editor-panel";
