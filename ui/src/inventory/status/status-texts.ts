// The status bar's texts: what the query shows, and the workspace at a glance.
import type { InventoryResult } from "../../api/store-inventory";
import { countNoun } from "../../kit/count-words";

export type StatusPart = { text: string; tone: "plain" | "accent" | "danger" };

const grouped = (n: number) => n.toLocaleString("en-US");

export const visibleLine = (count: number, total: number) =>
  `${grouped(count)} of ${countNoun(total, "listing", "listings", grouped(total))} visible`;

// Counts of zero say nothing and are left out; the value is always there.
export function workspaceParts(status: InventoryResult["status"]): StatusPart[] {
  const parts: StatusPart[] = [];
  if (status.active > 0) parts.push({ text: `${grouped(status.active)} active`, tone: "plain" });
  if (status.pending > 0) parts.push({ text: `${grouped(status.pending)} pending`, tone: "accent" });
  if (status.needAttention > 0) parts.push({ text: `${grouped(status.needAttention)} need attention`, tone: "danger" });
  parts.push({ text: `${status.valueText} value`, tone: "plain" });
  return parts;
}
