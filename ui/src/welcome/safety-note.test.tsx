import { act } from "react";
import { createRoot, type Root } from "react-dom/client";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useUI } from "../state/ui-state";
import { installTestBridge } from "../test-support/welcome-bridge";
import { WelcomeScreen } from "./welcome-screen";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const KEY = "ozlyn.safetyIntro.v1";
const initialUi = useUI.getState();

type FakePreferences = { getItem: ReturnType<typeof vi.fn>; setItem: ReturnType<typeof vi.fn> };

function preferencesHolding(value: string | null): FakePreferences {
  return { getItem: vi.fn((key: string) => (key === KEY ? value : null)), setItem: vi.fn() };
}

function clickLikeAPointer(target: Element) {
  target.dispatchEvent(new PointerEvent("pointerdown", { bubbles: true, button: 0 }));
  target.dispatchEvent(new PointerEvent("pointerup", { bubbles: true, button: 0 }));
  target.dispatchEvent(new MouseEvent("click", { bubbles: true, button: 0 }));
}

describe("SafetyNote", () => {
  let container: HTMLDivElement;
  let root: Root;
  let preferences: FakePreferences;

  const note = () => document.querySelector<HTMLElement>("[role=dialog]");
  const noteButton = (name: string) =>
    Array.from(note()?.querySelectorAll("button") ?? []).find(
      (button) => button.getAttribute("aria-label") === name || button.textContent === name,
    );

  async function show(stored: FakePreferences = preferencesHolding(null)) {
    preferences = stored;
    vi.stubGlobal("localStorage", preferences);
    await act(async () => root.render(<WelcomeScreen />));
  }

  async function wait(ms: number) {
    await act(async () => vi.advanceTimersByTime(ms));
  }

  beforeEach(() => {
    vi.useFakeTimers();
    useUI.setState(initialUi, true);
    installTestBridge({
      "plugin:store|imports": () => ({ workspace: "real", isSample: false, count: 0, subtitle: "", records: [], recent: [] }),
    });
    container = document.createElement("div");
    document.body.append(container);
    root = createRoot(container);
  });

  afterEach(() => {
    act(() => root.unmount());
    container.remove();
    delete window.__OZLYN__;
    vi.unstubAllGlobals();
    vi.useRealTimers();
  });

  it("opens 700 ms after the welcome screen appears, and not before", async () => {
    await show();
    await wait(699);
    expect(note()).toBeNull();
    await wait(1);

    const dialog = note()!;
    const name = document.getElementById(dialog.getAttribute("aria-labelledby")!)?.textContent;
    expect(name).toBe("Before you start: the Ozlyn promise");
    expect(dialog.textContent).toContain("Before you start");
    expect(dialog.textContent).toContain("Your files stay on this computer");
    expect(document.getElementById(dialog.getAttribute("aria-describedby")!)?.textContent).toBe(
      "Ozlyn works from the Seller Hub files you choose. It does not need your eBay password or send your inventory to an Ozlyn account.",
    );
    expect(noteButton("Dismiss")).toBeDefined();
    expect(noteButton("Continue")).toBeDefined();
  });

  it("never opens once it was dismissed at an earlier start", async () => {
    await show(preferencesHolding("1"));
    await wait(10_000);
    expect(note()).toBeNull();
    expect(preferences.getItem).toHaveBeenCalledWith(KEY);
  });

  it("opens when the stored value is something other than 1", async () => {
    await show(preferencesHolding("0"));
    await wait(700);
    expect(note()).not.toBeNull();
  });

  it("is cancelled when the welcome screen goes away before 700 ms", async () => {
    await show();
    await wait(500);
    act(() => root.unmount());
    expect(vi.getTimerCount()).toBe(0);
    root = createRoot(container);
  });

  it.each([
    ["Continue", () => noteButton("Continue")!.click()],
    ["the close button", () => noteButton("Dismiss")!.click()],
    ["a click outside the card", () => clickLikeAPointer(document.querySelector(".safety-note__overlay")!)],
    ["Escape", () => note()!.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true }))],
  ])("%s dismisses it and remembers that once", async (_label, dismiss) => {
    await show();
    await wait(700);
    // The outside-click watch starts a moment after opening.
    await wait(1);
    await act(async () => dismiss());
    expect(note()).toBeNull();
    expect(preferences.setItem.mock.calls).toEqual([[KEY, "1"]]);
  });

  it("changes nothing on a second click while it fades out", async () => {
    // happy-dom runs no animations; this rule makes the card wait for its closing one.
    const closing = document.createElement("style");
    closing.textContent = '.safety-note[data-state="closed"] { animation-name: note-out; animation-duration: 180ms; }';
    document.head.append(closing);
    try {
      await show();
      await wait(700);
      const continueButton = noteButton("Continue")!;
      await act(async () => continueButton.click());
      expect(note()?.dataset.state).toBe("closed");

      await act(async () => continueButton.click());
      await act(async () => noteButton("Dismiss")!.click());
      expect(preferences.setItem.mock.calls).toEqual([[KEY, "1"]]);

      await act(async () => note()!.dispatchEvent(new AnimationEvent("animationend", { animationName: "note-out" })));
      expect(note()).toBeNull();
    } finally {
      closing.remove();
    }
  });

  it("stays open when the card itself is clicked", async () => {
    await show();
    await wait(701);
    await act(async () => clickLikeAPointer(note()!.querySelector(".safety-note__title")!));
    await act(async () => clickLikeAPointer(note()!.querySelector(".safety-note__shield")!));
    expect(note()).not.toBeNull();
    expect(preferences.setItem).not.toHaveBeenCalled();
  });

  it("closes even when the preferences store refuses the write", async () => {
    const full = preferencesHolding(null);
    full.setItem.mockImplementation(() => {
      throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    });
    await show(full);
    await wait(700);
    await act(async () => noteButton("Continue")!.click());
    expect(note()).toBeNull();
    expect(preferences.setItem).toHaveBeenCalledTimes(1);
  });

  it("opens when the preferences store cannot be read", async () => {
    const locked = preferencesHolding("1");
    locked.getItem.mockImplementation(() => {
      throw new DOMException("Access is denied.", "SecurityError");
    });
    await show(locked);
    await wait(700);
    expect(note()).not.toBeNull();
  });
});
