// The command palette: navigation, actions and listings in one searchable list, opened through
// `commandOpen`. Running an entry closes it first; every opening starts with an empty query.
import { Fragment, useState } from "react";
import type { PaletteListing } from "../api/store-views";
import { selectChanges, selectListings, useApp } from "../state/app-store";
import { useUI } from "../state/ui-state";
import { ClearAllDialog } from "./clear-all-dialog";
import { EntryGroup } from "./entry-group";
import { orderGroups } from "./group-order";
import { ListingGroup } from "./listing-group";
import { foundMatchText, listingEntries, recentMatchText } from "./listing-match-texts";
import { importFromPalette, undoLastFromPalette } from "./palette-actions";
import { PaletteDialog } from "./palette-dialog";
import { ACTION_ENTRIES, NAVIGATE_ENTRIES, type ActionEntry, type NavigateEntry } from "./palette-entries";
import { usePaletteListings } from "./use-palette-listings";

const matchTexts = (entries: readonly { match: string }[]) => entries.map((entry) => entry.match);

export function CommandPalette() {
  const open = useUI((s) => s.commandOpen);
  const setCommandOpen = useUI((s) => s.setCommandOpen);
  const changes = useApp(selectChanges);
  const listingCount = useApp(selectListings);
  const [query, setQuery] = useState("");
  const [shownOpen, setShownOpen] = useState(open);
  // The count the confirmation names, kept from when it opened; null while it is closed.
  const [clearing, setClearing] = useState<number | null>(null);

  if (open !== shownOpen) {
    setShownOpen(open);
    if (open) setQuery("");
  }

  const answer = usePaletteListings(open, query, listingCount);
  const close = () => setCommandOpen(false);

  const navigate = (entry: NavigateEntry) => {
    close();
    useUI.getState().setRoute(entry.route);
  };

  const run = (entry: ActionEntry) => {
    close();
    if (entry.action === "import") void importFromPalette();
    else if (entry.action === "undoLast") void undoLastFromPalette();
    else setClearing(changes);
  };

  const openListing = (listing: PaletteListing) => {
    close();
    const ui = useUI.getState();
    ui.setRoute("inventory");
    ui.openListing(listing.id);
  };

  const openFoundListing = (listing: PaletteListing) => {
    setQuery("");
    openListing(listing);
  };

  const found = query !== "" && answer.query !== "" ? listingEntries(answer.listings, foundMatchText) : [];
  const recent = query === "" && answer.query === "" ? listingEntries(answer.listings, recentMatchText) : [];

  const groups = [
    {
      key: "navigate",
      values: matchTexts(NAVIGATE_ENTRIES),
      node: <EntryGroup heading="Navigate" entries={NAVIGATE_ENTRIES} onSelect={navigate} />,
    },
    {
      key: "actions",
      values: matchTexts(ACTION_ENTRIES),
      node: (
        <EntryGroup
          heading="Actions"
          entries={ACTION_ENTRIES}
          isDisabled={(entry) => entry.needsChanges && changes === 0}
          onSelect={run}
        />
      ),
    },
    {
      key: "found",
      values: found.map((entry) => entry.value),
      node: <ListingGroup heading="Listings" entries={found} onOpen={openFoundListing} />,
    },
    {
      key: "recent",
      values: recent.map((entry) => entry.value),
      node: <ListingGroup heading="Recent listings" entries={recent} onOpen={openListing} />,
    },
  ].filter((group) => group.values.length > 0);

  return (
    <>
      <PaletteDialog open={open} onOpenChange={setCommandOpen} query={query} onQueryChange={setQuery} listings={answer}>
        {orderGroups(groups, query).map((group) => (
          <Fragment key={group.key}>{group.node}</Fragment>
        ))}
      </PaletteDialog>
      <ClearAllDialog
        open={clearing !== null}
        onOpenChange={(keep) => !keep && setClearing(null)}
        changes={clearing ?? 0}
      />
    </>
  );
}
