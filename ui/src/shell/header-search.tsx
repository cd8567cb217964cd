// The wide button that opens the command palette.
import { Search } from "lucide-react";
import { KeyHint } from "../kit/key-hint";
import { useUI } from "../state/ui-state";

export function HeaderSearch() {
  return (
    <button type="button" className="header-search" onClick={() => useUI.getState().setCommandOpen(true)}>
      <Search size={14} aria-hidden className="header-search__icon" />
      <span className="header-search__text">Search listings, commands…</span>
      <KeyHint keys="Ctrl K" />
    </button>
  );
}
