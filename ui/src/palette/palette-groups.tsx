// The palette's groups for the current query: navigation and actions always, the found listings
// while a query is typed, the workspace's first listings while it is empty; best group first.
import { Fragment } from "react";
import type { PaletteListing } from "../api/store-views";
import { EntryGroup } from "./entry-group";
import { orderGroups } from "./group-order";
import { ListingGroup } from "./listing-group";
import { foundMatchText, listingEntries, recentMatchText } from "./listing-match-texts";
import { ACTION_ENTRIES, NAVIGATE_ENTRIES, type ActionEntry, type NavigateEntry } from "./palette-entries";
import type { ListingsAnswer } from "./use-palette-listings";

type PaletteGroupsProps = {
  query: string;
  answer: ListingsAnswer;
  changes: number;
  onNavigate(entry: NavigateEntry): void;
  onRun(entry: ActionEntry): void;
  onOpenFound(listing: PaletteListing): void;
  onOpenRecent(listing: PaletteListing): void;
};

const matchTexts = (entries: readonly { match: string }[]) => entries.map((entry) => entry.match);

export function PaletteGroups(props: PaletteGroupsProps) {
  const { query, answer, changes, onNavigate, onRun, onOpenFound, onOpenRecent } = props;
  const found = query !== "" && answer.query !== "" ? listingEntries(answer.listings, foundMatchText) : [];
  const recent = query === "" && answer.query === "" ? listingEntries(answer.listings, recentMatchText) : [];

  const groups = [
    {
      key: "navigate",
      values: matchTexts(NAVIGATE_ENTRIES),
      node: <EntryGroup heading="Navigate" entries={NAVIGATE_ENTRIES} onSelect={onNavigate} />,
    },
    {
      key: "actions",
      values: matchTexts(ACTION_ENTRIES),
      node: (
        <EntryGroup
          heading="Actions"
          entries={ACTION_ENTRIES}
          isDisabled={(entry) => entry.needsChanges && changes === 0}
          onSelect={onRun}
        />
      ),
    },
    {
      key: "found",
      values: found.map((entry) => entry.value),
      node: <ListingGroup heading="Listings" entries={found} onOpen={onOpenFound} />,
    },
    {
      key: "recent",
      values: recent.map((entry) => entry.value),
      node: <ListingGroup heading="Recent listings" entries={recent} onOpen={onOpenRecent} />,
    },
  ].filter((group) => group.values.length > 0);

  return orderGroups(groups, query).map((group) => <Fragment key={group.key}>{group.node}</Fragment>);
}
