// Test support for the palette: a fake host whose store answers the palette's commands from a
// small listing table, and helpers that type, press keys and read what the palette shows.
import { act } from "react";
import { vi } from "vitest";
import type { HostBridge } from "../api/bridge";
import type { PaletteListing } from "../api/store-views";
import type { StoreStatus } from "../api/store-types";
import { useApp } from "../state/app-store";

export const LISTINGS: PaletteListing[] = [
  { id: "l1", title: "Apple iPhone 12 64GB Blue", itemId: "125000000001", sku: "IP12-BLU" },
  { id: "l2", title: "Samsung Galaxy S21 Phantom Gray", itemId: "125000000002", sku: "S21-GRY" },
  { id: "l3", title: "Google Pixel 6 Stormy Black", itemId: "125000000003", sku: "PX6-BLK" },
  { id: "l4", title: "Apple iPad Air 4th Gen", itemId: "125000000004", sku: "IPAD-AIR4" },
  { id: "l5", title: "Sony WH-1000XM4 Headphones", itemId: "125000000005", sku: "SONY-XM4" },
  { id: "l6", title: "Nintendo Switch OLED", itemId: "125000000006", sku: "NSW-OLED" },
  { id: "l7", title: "Apple Watch Series 7", itemId: "125000000007", sku: "AW7-45" },
];

// The store's palette search: the first five for an empty query, else the first 20 containing it.
export function searchListings(listings: readonly PaletteListing[], query: string): PaletteListing[] {
  const needle = query.trim().toLowerCase();
  if (needle === "") return listings.slice(0, 5);
  const found = listings.filter((l) => `${l.title} ${l.itemId} ${l.sku}`.toLowerCase().includes(needle));
  return found.slice(0, 20);
}

type Answer = (args: Record<string, unknown> | undefined) => unknown;

// Commands not in `answers` reject, so an unexpected call shows up as a failure.
export function installHost(answers: Record<string, Answer>) {
  const invoke = vi.fn(async (cmd: string, args?: Record<string, unknown> | Uint8Array) => {
    const answer = answers[cmd.replace("plugin:store|", "")];
    if (!answer) throw new Error(`unexpected command ${cmd}`);
    return answer(args instanceof Uint8Array ? undefined : args);
  });
  const bridge: HostBridge = {
    invoke: invoke as HostBridge["invoke"],
    transformCallback: vi.fn(() => 1),
    listen: vi.fn(() => () => {}),
    emit: vi.fn(async () => {}),
  };
  window.__OZLYN__ = bridge;
  return invoke;
}

export const listingAnswers = (listings: readonly PaletteListing[]): Record<string, Answer> => ({
  paletteListings: (args) => searchListings(listings, String(args?.query ?? "")),
});

export function setStatus(changes: number, listings: number): void {
  useApp.setState({ status: { ready: true, loading: false, workspace: "real", changes, listings } as StoreStatus });
}

// Lets pending host answers land and the components settle, including work put off to the next frame.
export const settle = () =>
  act(async () => {
    await new Promise((resolve) => setTimeout(resolve, 0));
    await new Promise((resolve) => requestAnimationFrame(resolve));
  });

export function paletteInput(): HTMLInputElement {
  const input = document.querySelector<HTMLInputElement>("[cmdk-input]");
  if (!input) throw new Error("the palette is not open");
  return input;
}

export async function typeQuery(text: string): Promise<void> {
  const input = paletteInput();
  await act(async () => {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!.call(input, text);
    input.dispatchEvent(new Event("input", { bubbles: true }));
  });
  await settle();
}

// "Ctrl+n", "Alt+ArrowDown", "Enter"…
export async function press(chord: string, target: Element = paletteInput()): Promise<KeyboardEvent> {
  const parts = chord.split("+");
  const key = parts.pop()!;
  const event = new KeyboardEvent("keydown", {
    key,
    bubbles: true,
    cancelable: true,
    ctrlKey: parts.includes("Ctrl"),
    altKey: parts.includes("Alt"),
    metaKey: parts.includes("Meta"),
  });
  await act(async () => {
    target.dispatchEvent(event);
  });
  await settle();
  return event;
}

const label = (item: Element) => item.querySelector(".palette__item-label")?.textContent ?? "";

// The shown groups in their order, each with its entries' labels in order.
export function shownGroups(): [string, string[]][] {
  const groups = [...document.querySelectorAll("[cmdk-group]")].filter((g) => !g.hasAttribute("hidden"));
  return groups.map((group) => [
    group.querySelector("[cmdk-group-heading]")?.textContent ?? "",
    [...group.querySelectorAll("[cmdk-item]")].map(label),
  ]);
}

export function highlighted(): string {
  const item = document.querySelector("[cmdk-item][aria-selected=true]");
  return item ? label(item) : "";
}

export function entry(text: string): HTMLElement {
  const item = [...document.querySelectorAll<HTMLElement>("[cmdk-item]")].find((i) => label(i) === text);
  if (!item) throw new Error(`no palette entry "${text}"`);
  return item;
}
