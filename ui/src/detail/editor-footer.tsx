// The editor's footer: the pending count, the way to the changes screen and the eBay link.
import type { ListingDetail } from "../api/store-views";
import { Badge } from "../kit/badge";
import { Button } from "../kit/button";
import { useUI } from "../state/ui-state";
import { openListingLink } from "./editor-actions";

export function EditorFooter({ detail }: { detail: ListingDetail }) {
  const { link } = detail;
  return (
    <footer className="detail-footer">
      <span className="detail-footer__text tabular">{detail.footerText}</span>
      <Button variant="ghost" onClick={() => useUI.getState().setRoute("changes")}>
        View in changes
        {detail.pendingCount > 0 && (
          <>
            {" "}
            <Badge variant="accent">{detail.pendingCount}</Badge>
          </>
        )}
      </Button>
      <Button variant="secondary" disabled={link === null} onClick={() => link && openListingLink(link)}>
        View on eBay
      </Button>
    </footer>
  );
}
