// The Item specifics tab: the effective specifics in stored order and the row that adds one.
import type { ListingDetail } from "../api/store-views";
import { SpecificAddRow } from "./specific-add-row";
import { SpecificRow } from "./specific-row";
import "./specifics-tab.css";

export function SpecificsTab({ detail }: { detail: ListingDetail }) {
  const { listingId, itemSpecifics } = detail;
  return (
    <div className="detail-specifics">
      <h3 className="detail-section-title">Item specifics</h3>
      {itemSpecifics.length === 0 ? (
        <p className="detail-specifics__none">No item specifics on this listing.</p>
      ) : (
        <ul className="detail-specifics__list">
          {itemSpecifics.map((specific) => (
            <SpecificRow key={specific.name} listingId={listingId} specific={specific} />
          ))}
        </ul>
      )}
      <SpecificAddRow listingId={listingId} />
    </div>
  );
}
