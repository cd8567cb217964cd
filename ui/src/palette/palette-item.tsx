// One palette entry: icon, label and, right-aligned, its key hint or the listing's item ID.
// The value is the entry's match text; cmdk filters and ranks on it.
import type { ReactNode } from "react";
import { Command } from "cmdk";
import type { LucideIcon } from "lucide-react";

type PaletteItemProps = {
  value: string;
  icon: LucideIcon;
  label: string;
  trailing?: ReactNode;
  disabled?: boolean;
  onSelect(): void;
};

export function PaletteItem({ value, icon: Icon, label, trailing, disabled, onSelect }: PaletteItemProps) {
  return (
    <Command.Item className="palette__item" value={value} disabled={disabled} onSelect={onSelect}>
      <Icon className="palette__item-icon" size={16} aria-hidden />
      <span className="palette__item-label">{label}</span>
      {trailing}
    </Command.Item>
  );
}
