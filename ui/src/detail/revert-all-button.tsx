// The header's button that drops every staged change of the listing.
import { Undo2 } from "lucide-react";
import type { ListingDetail } from "../api/store-views";
import { IconButton } from "../kit/icon-button";
import { Tooltip } from "../kit/tooltip";
import { revertWholeListing } from "./editor-actions";

export function RevertAllButton({ detail }: { detail: ListingDetail }) {
  return (
    <Tooltip content={detail.revertAllTooltip} side="bottom">
      <IconButton
        className="detail-header__revert"
        label="Revert all changes for this listing"
        icon={<Undo2 size={16} />}
        disabled={!detail.dirty}
        onClick={() => revertWholeListing(detail.listingId)}
      />
    </Tooltip>
  );
}
