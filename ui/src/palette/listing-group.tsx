// A group of listing entries, found by the query or the workspace's first ones. Each shows the
// title and, on the right, the item ID in small faint figures.
import { Command } from "cmdk";
import { Package } from "lucide-react";
import type { PaletteListing } from "../api/store-views";
import { PaletteItem } from "./palette-item";

export type ListingEntry = { listing: PaletteListing; value: string };

type ListingGroupProps = {
  heading: string;
  entries: readonly ListingEntry[];
  onOpen(listing: PaletteListing): void;
};

export function ListingGroup({ heading, entries, onOpen }: ListingGroupProps) {
  return (
    <Command.Group heading={heading}>
      {entries.map(({ listing, value }) => (
        <PaletteItem
          key={listing.id}
          value={value}
          icon={Package}
          label={listing.title}
          trailing={<span className="palette__item-id tabular">{listing.itemId}</span>}
          onSelect={() => onOpen(listing)}
        />
      ))}
    </Command.Group>
  );
}
