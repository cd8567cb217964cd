// A group of the palette's fixed entries (navigation or actions), each with its key hint.
import { Command } from "cmdk";
import type { LucideIcon } from "lucide-react";
import { KeyHint } from "../kit/key-hint";
import { PaletteItem } from "./palette-item";

export type FixedEntry = { label: string; hint?: string; match: string; icon: LucideIcon };

type EntryGroupProps<E extends FixedEntry> = {
  heading: string;
  entries: readonly E[];
  isDisabled?(entry: E): boolean;
  onSelect(entry: E): void;
};

export function EntryGroup<E extends FixedEntry>({ heading, entries, isDisabled, onSelect }: EntryGroupProps<E>) {
  return (
    <Command.Group heading={heading}>
      {entries.map((entry) => (
        <PaletteItem
          key={entry.match}
          value={entry.match}
          icon={entry.icon}
          label={entry.label}
          trailing={entry.hint ? <KeyHint className="palette__hint" keys={entry.hint} /> : undefined}
          disabled={isDisabled?.(entry)}
          onSelect={() => onSelect(entry)}
        />
      ))}
    </Command.Group>
  );
}
