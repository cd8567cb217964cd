import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  THEME_CHANGED_EVENT,
  THEME_PREFERENCE_KEY,
  effectiveTheme,
  initTheme,
  readThemePreference,
  setThemePreference,
} from "./theme";

// A system colour scheme the test can switch.
function fakeSystemScheme(light: boolean) {
  const listeners = new Set<() => void>();
  const query = {
    matches: light,
    addEventListener: (_type: string, listener: () => void) => listeners.add(listener),
    removeEventListener: (_type: string, listener: () => void) => listeners.delete(listener),
  };
  vi.stubGlobal("matchMedia", () => query);
  return {
    switchTo(nextLight: boolean) {
      query.matches = nextLight;
      listeners.forEach((listener) => listener());
    },
  };
}

const root = () => document.documentElement.dataset;

describe("theme preference", () => {
  beforeEach(() => localStorage.clear());
  afterEach(() => vi.unstubAllGlobals());

  it.each([
    ["nothing stored", null, "system"],
    ["a known value", "light", "light"],
    ["an unknown value", "sepia", "system"],
  ])("reads %s", (_name, stored, preference) => {
    if (stored !== null) localStorage.setItem(THEME_PREFERENCE_KEY, stored);
    expect(readThemePreference()).toBe(preference);
  });

  it.each([
    ["system", true, "light"],
    ["system", false, "dark"],
    ["dark", true, "dark"],
    ["light", false, "light"],
  ] as const)("%s with a light system (%s) is %s", (preference, light, theme) => {
    expect(effectiveTheme(preference, light)).toBe(theme);
  });

  it("stores, applies and announces a choice", () => {
    fakeSystemScheme(false);
    const announced: unknown[] = [];
    const listener = (event: Event) => announced.push((event as CustomEvent).detail);
    window.addEventListener(THEME_CHANGED_EVENT, listener);
    setThemePreference("light");
    window.removeEventListener(THEME_CHANGED_EVENT, listener);
    expect(localStorage.getItem(THEME_PREFERENCE_KEY)).toBe("light");
    expect(root().theme).toBe("light");
    expect(root().themePreference).toBe("light");
    expect(announced).toEqual(["light"]);
  });

  it("follows the system only while the preference is system", () => {
    const system = fakeSystemScheme(false);
    const stop = initTheme();
    expect(root().theme).toBe("dark");
    system.switchTo(true);
    expect(root().theme).toBe("light");

    setThemePreference("dark");
    system.switchTo(false);
    system.switchTo(true);
    expect(root().theme).toBe("dark");
    stop();
  });
});
