// The colour theme preference: "system", "dark" or "light", kept per user in the web view's
// preferences store (not in the inventory), applied to the page's root element before the first
// screen is drawn, and followed while "system" is chosen and the system's scheme changes.
import { preferenceStore } from "../state/preferences";

export type ThemePreference = "system" | "dark" | "light";
export type Theme = "dark" | "light";

export const THEME_PREFERENCE_KEY = "ozlyn.theme.preference.v1";
export const THEME_CHANGED_EVENT = "ozlyn:theme-changed";

const LIGHT_SCHEME = "(prefers-color-scheme: light)";

function isThemePreference(value: unknown): value is ThemePreference {
  return value === "system" || value === "dark" || value === "light";
}

export function readThemePreference(): ThemePreference {
  try {
    const stored = preferenceStore()?.getItem(THEME_PREFERENCE_KEY);
    return isThemePreference(stored) ? stored : "system";
  } catch {
    return "system";
  }
}

export function effectiveTheme(preference: ThemePreference, systemPrefersLight: boolean): Theme {
  if (preference !== "system") return preference;
  return systemPrefersLight ? "light" : "dark";
}

function systemPrefersLight(): boolean {
  return typeof window.matchMedia === "function" && window.matchMedia(LIGHT_SCHEME).matches;
}

export function applyTheme(preference: ThemePreference): void {
  const root = document.documentElement;
  root.dataset.theme = effectiveTheme(preference, systemPrefersLight());
  root.dataset.themePreference = preference;
}

export function setThemePreference(preference: ThemePreference): void {
  try {
    preferenceStore()?.setItem(THEME_PREFERENCE_KEY, preference);
  } catch {
    // an unwritable store keeps the choice for this run only
  }
  applyTheme(preference);
  window.dispatchEvent(new CustomEvent(THEME_CHANGED_EVENT, { detail: preference }));
}

// Once, before the first screen. Returns the function that stops following the system.
export function initTheme(): () => void {
  applyTheme(readThemePreference());
  if (typeof window.matchMedia !== "function") return () => {};
  const query = window.matchMedia(LIGHT_SCHEME);
  const follow = () => {
    if (readThemePreference() === "system") applyTheme("system");
  };
  query.addEventListener("change", follow);
  return () => query.removeEventListener("change", follow);
}
