// The effective theme the page shows, for parts drawn outside the token cascade (the toasts):
// re-read when a preference is chosen and when the system's scheme changes.
import { useSyncExternalStore } from "react";
import { THEME_CHANGED_EVENT, type Theme } from "./theme";

function subscribe(onChange: () => void): () => void {
  window.addEventListener(THEME_CHANGED_EVENT, onChange);
  const query = typeof window.matchMedia === "function" ? window.matchMedia("(prefers-color-scheme: light)") : null;
  // initTheme re-applies the theme on the same change; read after it has run.
  const later = () => queueMicrotask(onChange);
  query?.addEventListener("change", later);
  return () => {
    window.removeEventListener(THEME_CHANGED_EVENT, onChange);
    query?.removeEventListener("change", later);
  };
}

const appliedTheme = (): Theme => (document.documentElement.dataset.theme === "light" ? "light" : "dark");

export function useEffectiveTheme(): Theme {
  return useSyncExternalStore(subscribe, appliedTheme);
}
