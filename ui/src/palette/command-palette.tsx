// The command palette: navigation, actions and listings in one searchable list, opened through
// `commandOpen`. Running an entry closes it first; every opening starts with an empty query.
import { useState } from "react";
import type { PaletteListing } from "../api/store-views";
import { selectChanges, selectListings, useApp } from "../state/app-store";
import { useUI } from "../state/ui-state";
import { ClearAllDialog } from "./clear-all-dialog";
import { importFromPalette, undoLastFromPalette } from "./palette-actions";
import { PaletteDialog } from "./palette-dialog";
import type { ActionEntry, NavigateEntry } from "./palette-entries";
import { PaletteGroups } from "./palette-groups";
import { usePaletteListings } from "./use-palette-listings";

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

  const openFound = (listing: PaletteListing) => {
    setQuery("");
    openListing(listing);
  };

  return (
    <>
      <PaletteDialog open={open} onOpenChange={setCommandOpen} query={query} onQueryChange={setQuery} listings={answer}>
        <PaletteGroups
          query={query}
          answer={answer}
          changes={changes}
          onNavigate={navigate}
          onRun={run}
          onOpenFound={openFound}
          onOpenRecent={openListing}
        />
      </PaletteDialog>
      <ClearAllDialog
        open={clearing !== null}
        onOpenChange={(keep) => !keep && setClearing(null)}
        changes={clearing ?? 0}
      />
    </>
  );
}
