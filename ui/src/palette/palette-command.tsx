// The palette's query field and list. cmdk filters and ranks with its default scorer; the
// highlight stops at both ends and skips disabled entries. Ctrl/Cmd+K, which opened the palette,
// closes it again from inside. Mounted per opening, so each starts with a fresh highlight.
import type { KeyboardEvent, ReactNode } from "react";
import { Command } from "cmdk";
import { Search } from "lucide-react";
import { useFirstHighlight } from "./use-first-highlight";

export type PaletteCommandProps = {
  query: string;
  onQueryChange(query: string): void;
  // The listings shown; a new answer moves the highlight back to the top.
  listings: unknown;
  onClose(): void;
  children: ReactNode;
};

const isToggleKey = (event: KeyboardEvent) =>
  (event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === "k";

export function PaletteCommand({ query, onQueryChange, listings, onClose, children }: PaletteCommandProps) {
  const { list, highlight, setHighlight } = useFirstHighlight(listings);

  // Runs before cmdk's own keys (its vim bindings would read Ctrl+K as "up"); stopping it here
  // also keeps the window's opening shortcut from reopening the palette.
  const closeOnToggleKey = (event: KeyboardEvent<HTMLDivElement>) => {
    if (!isToggleKey(event)) return;
    event.preventDefault();
    event.stopPropagation();
    onClose();
  };

  return (
    <Command
      className="palette__command"
      label="Command palette"
      loop={false}
      value={highlight}
      onValueChange={setHighlight}
      onKeyDown={closeOnToggleKey}
    >
      <div className="palette__search">
        <Search className="palette__search-icon" size={16} aria-hidden />
        <Command.Input
          className="palette__input"
          value={query}
          onValueChange={onQueryChange}
          placeholder="Search commands, listings, navigation…"
        />
      </div>
      <Command.List ref={list} className="palette__list">
        <Command.Empty className="palette__empty">No results found.</Command.Empty>
        {children}
      </Command.List>
    </Command>
  );
}
