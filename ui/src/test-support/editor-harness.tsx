// Test support: the drawer opened on a listing whose detail the fake bridge answers, the
// commands the editor sends, and the ways a person types, leaves fields and drags photos.
import { act } from "react";
import type { PhotoAdded, TypedStaging } from "../api/store";
import type { ListingDetail } from "../api/store-views";
import { ListingDrawer } from "../shell/listing-drawer";
import { installBridge, mount, resetStores, type FakeBridge, type Mounted } from "./app-harness";
import { useUI } from "../state/ui-state";

export const DETAIL = "plugin:store|listingDetail";
export const STAGE = "plugin:store|setManualField";
export const REVERT = "plugin:store|revertField";
export const UNDO_LISTING = "plugin:store|undoListing";
export const ADD_PHOTO = "plugin:store|addPhoto";
export const OPEN_URL = "plugin:opener|open_url";

export type Editor = { bridge: FakeBridge; view: Mounted; staged(): unknown[] };

// The store stages what it is sent, and adds every photo, unless a test says otherwise. A test
// answers a staging with whether it staged, or with what the store says back about typed text.
export async function openEditor(
  answer: (args: { listingId: string }) => ListingDetail | null,
  staged: (args: unknown) => boolean | Partial<TypedStaging> = () => true,
  photoAdded: (args: { listingId: string; text: string }) => PhotoAdded = () => ({ staged: true, error: null, info: null }),
): Promise<Editor> {
  resetStores();
  const bridge = installBridge({
    [DETAIL]: (args) => answer(args as { listingId: string }),
    [STAGE]: (args) => {
      const reply = staged(args);
      const said = typeof reply === "boolean" ? { staged: reply } : reply;
      return { staged: false, refusal: null, cutToConfirm: null, ...said };
    },
    [REVERT]: () => ({ ok: true }),
    [UNDO_LISTING]: () => ({ ok: true }),
    [ADD_PHOTO]: (args) => photoAdded(args as { listingId: string; text: string }),
    [OPEN_URL]: () => undefined,
  });
  const view = await mount(<ListingDrawer />);
  await act(async () => useUI.getState().openListing("l1"));
  return { bridge, view, staged: () => bridge.calls(STAGE) };
}

export const panel = () => document.querySelector<HTMLElement>("[role=dialog]")!;

export async function storeChanged(bridge: FakeBridge, slices = ["changes"]): Promise<void> {
  await act(async () => bridge.raise("ozlyn:store-changed", { version: 2, slices }));
}

export function control<T extends HTMLElement = HTMLInputElement>(selector: string): T {
  const found = panel().querySelector<T>(selector);
  if (!found) throw new Error(`no control ${selector}`);
  return found;
}

export function fieldLabelled<T extends HTMLElement = HTMLInputElement>(label: string): T {
  const caption = [...panel().querySelectorAll("label")].find((l) => l.textContent === label);
  const id = caption?.getAttribute("for");
  const found = id ? document.getElementById(id) : null;
  if (!found) throw new Error(`no field labelled ${label}`);
  return found as T;
}

export function tabNamed(name: string): HTMLElement {
  const found = [...panel().querySelectorAll<HTMLElement>("[role=tab]")].find((tab) =>
    tab.textContent?.startsWith(name),
  );
  if (!found) throw new Error(`no tab ${name}`);
  return found;
}

const VALUE_SETTERS = [HTMLInputElement, HTMLTextAreaElement].map(
  (type) => [type, Object.getOwnPropertyDescriptor(type.prototype, "value")!.set!] as const,
);

export async function typeInto(input: HTMLInputElement | HTMLTextAreaElement, text: string): Promise<void> {
  const setter = VALUE_SETTERS.find(([type]) => input instanceof type)![1];
  await act(async () => {
    setter.call(input, text);
    input.dispatchEvent(new Event("input", { bubbles: true }));
  });
}

export async function leave(input: HTMLElement): Promise<void> {
  await act(async () => {
    input.dispatchEvent(new FocusEvent("focusout", { bubbles: true }));
  });
}

export async function pressKey(element: HTMLElement, key: string): Promise<void> {
  await act(async () => {
    element.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true }));
  });
}

export async function submit(form: HTMLFormElement): Promise<void> {
  await act(async () => {
    form.dispatchEvent(new Event("submit", { bubbles: true, cancelable: true }));
  });
}

// happy-dom has no DataTransfer; the tiles only set the move effect and an empty text.
export async function drag(target: Element, type: "dragstart" | "dragenter" | "dragend"): Promise<void> {
  const event = Object.assign(new Event(type, { bubbles: true, cancelable: true }), {
    dataTransfer: { effectAllowed: "", setData: () => {} },
  });
  await act(async () => {
    target.dispatchEvent(event);
  });
}
