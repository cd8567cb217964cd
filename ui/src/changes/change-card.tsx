// The staged changes of one listing: its photo, title and summary, how many changes it has and
// the button that reverts them all, then one row per change in the order they were made.
import { Undo2 } from "lucide-react";
import { memo } from "react";
import { undoListing } from "../api/store";
import type { ChangeGroups } from "../api/store-views";
import { Badge } from "../kit/badge";
import { IconButton } from "../kit/icon-button";
import { Thumbnail } from "../kit/thumbnail";
import { ChangeRow } from "./change-row";
import { runAction } from "./store-action";

export type ChangeGroup = ChangeGroups["groups"][number];

// Drawn again only when the store sends the group anew, not on every frame of a scroll.
export const ChangeCard = memo(function ChangeCard({ group }: { group: ChangeGroup }) {
  return (
    <article className="change-card" aria-label={group.title}>
      <header className="change-card__head">
        {group.thumbnail && <Thumbnail src={group.thumbnail} size={26} />}
        <div className="change-card__heading">
          <h3 className="change-card__title" title={group.title}>
            {group.title}
          </h3>
          <p className="change-card__subtitle" title={group.subtitle}>
            {group.subtitle}
          </p>
        </div>
        <Badge variant="accent" className="tabular">
          {group.changeCount}
        </Badge>
        <IconButton
          label="Revert all changes for this listing"
          icon={<Undo2 size={14} />}
          onClick={() => void runAction(() => undoListing(group.listingId))}
        />
      </header>
      <ul className="change-card__rows">
        {group.changes.map((change) => (
          <ChangeRow key={change.id} change={change} />
        ))}
      </ul>
    </article>
  );
});
