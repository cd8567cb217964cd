// The stored theme preference, re-read whenever one is chosen (here or in another part of the page).
import { useSyncExternalStore } from "react";
import { THEME_CHANGED_EVENT, readThemePreference, type ThemePreference } from "./theme";

function subscribe(onChange: () => void): () => void {
  window.addEventListener(THEME_CHANGED_EVENT, onChange);
  return () => window.removeEventListener(THEME_CHANGED_EVENT, onChange);
}

export function useThemePreference(): ThemePreference {
  return useSyncExternalStore(subscribe, readThemePreference);
}
