// The palette's frame: a modal dialog holding cmdk's query field and list. cmdk filters and
// ranks with its default scorer; the highlight stops at both ends and skips disabled entries.
// Ctrl/Cmd+K, which opened the palette, closes it again from inside.
import type { KeyboardEvent, ReactNode } from "react";
import { Command } from "cmdk";
import { Search } from "lucide-react";
import { Dialog, DialogContent, DialogTitle, VisuallyHidden } from "../kit/dialog";
import "./palette.css";

type PaletteDialogProps = {
  open: boolean;
  onOpenChange(open: boolean): void;
  query: string;
  onQueryChange(query: string): void;
  children: ReactNode;
};

const isToggleKey = (event: KeyboardEvent) =>
  (event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === "k";

export function PaletteDialog({ open, onOpenChange, query, onQueryChange, children }: PaletteDialogProps) {
  // Runs before cmdk's own keys (its vim bindings would read Ctrl+K as "up"); stopping it here
  // also keeps the window's opening shortcut from reopening the palette.
  const closeOnToggleKey = (event: KeyboardEvent<HTMLDivElement>) => {
    if (!isToggleKey(event)) return;
    event.preventDefault();
    event.stopPropagation();
    onOpenChange(false);
  };

  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent className="palette" hideClose aria-describedby={undefined}>
        <VisuallyHidden>
          <DialogTitle>Command palette</DialogTitle>
        </VisuallyHidden>
        <Command className="palette__command" label="Command palette" loop={false} onKeyDown={closeOnToggleKey}>
          <div className="palette__search">
            <Search className="palette__search-icon" size={16} aria-hidden />
            <Command.Input
              className="palette__input"
              value={query}
              onValueChange={onQueryChange}
              placeholder="Search commands, listings, navigation…"
            />
          </div>
          <Command.List className="palette__list">
            <Command.Empty className="palette__empty">No results found.</Command.Empty>
            {children}
          </Command.List>
        </Command>
      </DialogContent>
    </Dialog>
  );
}
