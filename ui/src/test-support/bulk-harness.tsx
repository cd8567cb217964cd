// Test support for the bulk dialog: previews shaped as the store sends them, a fake host that
// answers the dialog's commands, and helpers that open the dialog, type and read what it shows.
import { act } from "react";
import type { BulkApplyOutcome, BulkKind, BulkPreset, BulkPreview, BulkRequest } from "../api/store-views";
import { installBridge, mount, resetStores, type FakeBridge, type Mounted } from "./app-harness";
import { useUI } from "../state/ui-state";
import { BulkDialog } from "../bulk/bulk-dialog";

export const store = (command: string) => `plugin:store|${command}`;

type PreviewRow = BulkPreview["rows"][number];

export function row(
  itemId: string,
  beforeText: string,
  afterText: string,
  afterTone: PreviewRow["afterTone"],
): PreviewRow {
  return {
    itemId,
    before: beforeText,
    after: afterTone === "danger" ? null : afterText,
    beforeText,
    afterText,
    afterTone,
    skipped: afterTone === "danger",
    reason: afterTone === "danger" ? "Invalid result" : null,
  };
}

type PriceSection = NonNullable<BulkPreview["price"]>;

export function priceSection(fields: Partial<PriceSection> = {}): PriceSection {
  const stats = { min: "10.00", max: "20.00", average: "15.00", count: 2 };
  return {
    current: stats,
    result: stats,
    affected: 2,
    skipped: 0,
    affectedPercent: 100,
    affectedText: "2 of 2",
    skippedText: null,
    averageFrom: "$15.00",
    averageTo: "$16.50",
    rangeText: "$11.00 to $22.00",
    rangeNote: "lowest $10.00 · highest $20.00",
    inventoryBefore: "30.00",
    inventoryAfter: "33.00",
    inventoryDifference: "3.00",
    inventoryBeforeText: "$30.00",
    inventoryAfterText: "$33.00",
    differenceText: "+$3.00",
    differenceTone: "success",
    ...fields,
  };
}

export function preview(kind: BulkKind, fields: Partial<BulkPreview> = {}): BulkPreview {
  return {
    kind,
    heading: kind === "price" ? "Bulk edit prices" : "Bulk edit quantity",
    description: "",
    rowCount: 2,
    rowsText: "2 rows",
    rows:
      kind === "price"
        ? [row("1001", "$10.00", "$11.00", "accent"), row("1002", "$20.00", "$22.00", "accent")]
        : [row("1001", "3", "1", "accent"), row("1002", "1", "unchanged", "faint")],
    moreRowsText: null,
    changeCount: 2,
    changeBadge: "2 changes will apply",
    changeBadgeTone: "success",
    applyLabel: "Apply 2 changes to 2 listings",
    canApply: true,
    needsConfirmation: false,
    price: kind === "price" ? priceSection() : null,
    quantity:
      kind === "quantity" ? { commonQuantity: null, placeholder: "10", commonText: null, entryValid: true } : null,
    ...fields,
  };
}

export const outcome = (fields: Partial<BulkApplyOutcome>): BulkApplyOutcome => ({
  step: "commit",
  message: "Applied bulk edit prices across 2 listings",
  tone: "success",
  bulkOpId: "bulk_1",
  closesDialog: true,
  ...fields,
});

export const presetOf = (id: string, name: string, state: Record<string, unknown>): BulkPreset => ({
  id,
  name,
  kind: "bulk",
  payload: { operation: { version: 1, kind: "price", state } },
  createdAt: "2026-12-01T10:00:00.000Z",
  updatedAt: "2026-12-01T10:00:00.000Z",
});

type Answers = {
  preview?: (request: BulkRequest) => BulkPreview | Promise<BulkPreview>;
  apply?: (args: { request: BulkRequest; confirmed: boolean }) => BulkApplyOutcome;
  presets?: BulkPreset[];
  [command: string]: unknown;
};

// The dialog's commands; any other command rejects, so an unexpected call fails the test.
export function installBulkHost({ preview: ask, apply, presets = [], ...more }: Answers = {}): FakeBridge {
  return installBridge({
    [store("previewBulkEdit")]: (args) => {
      const request = (args as { request: BulkRequest }).request;
      return ask ? ask(request) : preview(request.kind);
    },
    [store("applyBulkEdit")]: (args) =>
      (apply ?? (() => outcome({})))(args as { request: BulkRequest; confirmed: boolean }),
    [store("bulkPresets")]: () => presets,
    ...(more as Record<string, (args: unknown) => unknown>),
  });
}

// Lets pending host answers land.
export const settle = () =>
  act(async () => {
    await new Promise((resolve) => setTimeout(resolve, 0));
  });

export async function mountDialog(): Promise<Mounted> {
  resetStores();
  const view = await mount(<BulkDialog />);
  return view;
}

export async function openDialog(kind: BulkKind, ids: string[] = ["l1", "l2"]): Promise<void> {
  await act(async () => {
    useUI.getState().setSelected(ids);
    useUI.getState().openBulk(kind);
  });
  await settle();
}

export const dialog = () => document.querySelector<HTMLElement>("[role=dialog]");
export const dialogText = () => dialog()?.textContent ?? "";
export const buttons = () => [...(dialog()?.querySelectorAll("button") ?? [])];
export const buttonWithText = (text: string) => buttons().find((b) => b.textContent?.trim() === text);
export const applyButton = () => buttons().find((b) => b.textContent?.startsWith("Apply"))!;

export function fieldLabelled(label: string): HTMLInputElement | HTMLSelectElement | null {
  const caption = [...(dialog()?.querySelectorAll("label") ?? [])].find((l) => l.textContent === label);
  const id = caption?.getAttribute("for");
  return id ? (document.getElementById(id) as HTMLInputElement | HTMLSelectElement) : null;
}

export async function typeInto(input: HTMLInputElement, text: string): Promise<void> {
  await act(async () => {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!.call(input, text);
    input.dispatchEvent(new Event("input", { bubbles: true }));
  });
  await settle();
}

export async function choose(select: HTMLSelectElement, value: string): Promise<void> {
  await act(async () => {
    select.value = value;
    select.dispatchEvent(new Event("change", { bubbles: true }));
  });
  await settle();
}

export async function press(element: Element | undefined): Promise<void> {
  if (!element) throw new Error("no such control");
  await act(async () => (element as HTMLElement).click());
  await settle();
}

export async function pressKey(target: Element, key: string): Promise<void> {
  await act(async () => void target.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true })));
  await settle();
}

// The requests the dialog sent, newest last.
export const previewRequests = (bridge: FakeBridge) =>
  bridge.calls(store("previewBulkEdit")).map((args) => (args as { request: BulkRequest }).request);
