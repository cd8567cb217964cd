// The top of the listing drawer: what the listing is, what it costs and what is pending on it.
// The field editor below it is not built yet, and the drawer says so.
import * as RadixDialog from "@radix-ui/react-dialog";
import type { ListingDetail } from "../api/store-views";
import { Badge } from "../kit/badge";

export function itemLine(detail: Pick<ListingDetail, "itemId" | "sku">): string {
  return detail.sku ? `${detail.itemId} · SKU ${detail.sku}` : detail.itemId;
}

export function ListingDrawerHeader({ detail }: { detail: ListingDetail }) {
  return (
    <div className="listing-drawer__header">
      <p className="listing-drawer__caption">eBay listing</p>
      <h2 className="listing-drawer__title">{detail.title}</h2>
      <p className="listing-drawer__price tabular">{detail.priceText}</p>
      <RadixDialog.Description asChild>
        <p className="listing-drawer__item tabular">
          {itemLine(detail)} <Badge variant="outline">{detail.statusText}</Badge>
        </p>
      </RadixDialog.Description>
      <div className="listing-drawer__badges">
        {detail.pendingBadge && <Badge variant="accent">{detail.pendingBadge}</Badge>}
        {detail.issueBadge && detail.issueTone && <Badge variant={detail.issueTone}>{detail.issueBadge}</Badge>}
      </div>
      <p className="listing-drawer__note">{detail.footerText}. Editing fields here is not available yet.</p>
    </div>
  );
}
