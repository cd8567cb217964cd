// One listing in the card view. The card itself opens the listing; its check box and copy
// button sit beside it, not inside it, so neither opens the drawer.
import type { InventoryRow } from "../../api/store-inventory";
import { classNames } from "../../kit/class-names";
import { Thumbnail } from "../../kit/thumbnail";
import { useUI } from "../../state/ui-state";
import { statusText } from "../table/cell-texts";
import { CardBadges } from "./card-badges";
import { CopyItemIdButton } from "./copy-item-id";

export interface ListingCardProps {
  row: InventoryRow;
  selected: boolean;
}

export function ListingCard({ row, selected }: ListingCardProps) {
  const { openListing, toggleSelect } = useUI.getState();
  const { effective } = row;
  const itemId = row.imported.itemId;
  return (
    <div className={classNames("listing-card", selected && "listing-card--selected")}>
      <button type="button" className="listing-card__open" onClick={() => openListing(row.id)}>
        {row.image && <Thumbnail src={row.image} size={44} alt={effective.title} />}
        <span className="listing-card__body">
          <span className="listing-card__title" title={effective.title}>
            {effective.title}
          </span>
          <span className="listing-card__identity tabular">
            {itemId !== "" && <span className="listing-card__item-id">{itemId}</span>}
            <span className="listing-card__status">{statusText(row.imported.status)}</span>
          </span>
          <span className="listing-card__summary">{row.specSummary}</span>
          <span className="listing-card__price tabular">
            <span className="listing-card__amount">{effective.priceText}</span> × {effective.quantity}
          </span>
          <CardBadges row={row} />
          {row.photoCount > 1 && <span className="listing-card__photos">📷 {row.photoCount} photos</span>}
        </span>
      </button>
      <input
        type="checkbox"
        className="listing-card__select"
        aria-label={`Select ${effective.title}`}
        checked={selected}
        onChange={() => toggleSelect(row.id)}
      />
      {itemId !== "" && <CopyItemIdButton itemId={itemId} />}
    </div>
  );
}
