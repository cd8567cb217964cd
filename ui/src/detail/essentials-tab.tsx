// The Essentials tab: the export-ready price and quantity, then the workspace-only details.
import type { ListingDetail } from "../api/store-views";
import { Badge } from "../kit/badge";
import { PRICE, QUANTITY } from "./essentials-fields";
import { FramedField } from "./framed-field";
import { WorkspaceDetails } from "./workspace-details";
import "./essentials-tab.css";

export function EssentialsTab({ detail }: { detail: ListingDetail }) {
  return (
    <div className="detail-essentials">
      <section className="detail-essentials__export" aria-labelledby="detail-export-heading">
        <div className="detail-essentials__heading">
          <div>
            <h3 id="detail-export-heading" className="detail-section-title">
              Seller Hub update
            </h3>
            <p className="detail-essentials__line">These fields are included in the Early Access export.</p>
          </div>
          <Badge variant="success">Export-ready</Badge>
        </div>
        <div className="detail-grid detail-grid--halves">
          <FramedField layout={PRICE} detail={detail} />
          <FramedField layout={QUANTITY} detail={detail} />
        </div>
      </section>
      <WorkspaceDetails detail={detail} />
    </div>
  );
}
