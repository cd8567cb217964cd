// What each kind of bulk edit shows before the store has answered: its heading and line, and
// the price modes with their button texts and the entry each one reads.
import type { BulkControls, BulkKind, PriceMode } from "../api/store-views";

export const KIND_TEXTS: Record<BulkKind, { heading: string; description: string }> = {
  price: { heading: "Bulk edit prices", description: "Set, adjust, or round prices across the selected listings." },
  quantity: { heading: "Bulk edit quantity", description: "Set a quantity value for the selected listings." },
};

export type ModeEntry = "amount" | "percent" | "none";

// In the order of the three-column grid; the minus signs are U+2212.
export const PRICE_MODES: readonly { mode: PriceMode; label: string; entry: ModeEntry }[] = [
  { mode: "set", label: "Set exact", entry: "amount" },
  { mode: "add", label: "+ fixed", entry: "amount" },
  { mode: "subtract", label: "\u2212 fixed", entry: "amount" },
  { mode: "increasePercent", label: "+ %", entry: "percent" },
  { mode: "decreasePercent", label: "\u2212 %", entry: "percent" },
  { mode: "round99", label: "Round to .99", entry: "none" },
];

export const entryOf = (mode: PriceMode): ModeEntry => PRICE_MODES.find((m) => m.mode === mode)?.entry ?? "none";

// The controls as the page holds them: typed texts, read by the store.
export type DialogControls = { priceMode: PriceMode; amount: string; percent: string; quantity: string };

export const INITIAL_PRICE_MODE: PriceMode = "set";

// Every opening starts from these; the price mode is carried over by the caller.
export const freshControls = (priceMode: PriceMode): DialogControls => ({
  priceMode,
  amount: "",
  percent: "10",
  quantity: "1",
});

// Only the controls of the dialog's kind go to the store, so a preset saves nothing foreign.
export function controlsOfKind(kind: BulkKind, controls: DialogControls): Partial<BulkControls> {
  return kind === "price"
    ? { priceMode: controls.priceMode, amount: controls.amount, percent: controls.percent }
    : { quantity: controls.quantity };
}

// The store's answer for a chosen preset, back into typed texts.
export const dialogControls = (controls: BulkControls): DialogControls => ({
  priceMode: controls.priceMode,
  amount: controls.amount,
  percent: String(controls.percent),
  quantity: String(controls.quantity),
});
