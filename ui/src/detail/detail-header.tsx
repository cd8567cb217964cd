// The top of the editor: what the listing is, what it costs and what is pending on it. The
// item line is the drawer's accessible description.
import * as RadixDialog from "@radix-ui/react-dialog";
import type { ListingDetail } from "../api/store-views";
import { Badge } from "../kit/badge";
import { Thumbnail } from "../kit/thumbnail";
import { RevertAllButton } from "./revert-all-button";

export function itemLine(detail: Pick<ListingDetail, "itemId" | "sku">): string {
  return detail.sku ? `${detail.itemId} · SKU ${detail.sku}` : detail.itemId;
}

export function DetailHeader({ detail }: { detail: ListingDetail }) {
  return (
    <header className="detail-header">
      {detail.thumbnail && <Thumbnail src={detail.thumbnail} size={80} />}
      <div className="detail-header__text">
        <p className="detail-header__caption">eBay listing</p>
        <h2 className="detail-header__title">{detail.title}</h2>
        <p className="detail-header__price tabular">{detail.priceText}</p>
        <RadixDialog.Description asChild>
          <p className="detail-header__item tabular">
            {itemLine(detail)} <Badge variant="outline">{detail.statusText}</Badge>
          </p>
        </RadixDialog.Description>
        <div className="detail-header__badges">
          {detail.pendingBadge && <Badge variant="accent">{detail.pendingBadge}</Badge>}
          {detail.issueBadge && detail.issueTone && <Badge variant={detail.issueTone}>{detail.issueBadge}</Badge>}
        </div>
      </div>
      <RevertAllButton detail={detail} />
    </header>
  );
}
