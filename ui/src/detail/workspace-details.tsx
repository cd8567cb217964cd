// The collapsible "Workspace details": fields kept in Ozlyn only, closed at first.
import type { ListingDetail } from "../api/store-views";
import { DeviceDetails } from "./device-details";
import { DisclosureArrow, useDisclosure } from "./disclosure";
import { CONDITION, DESCRIPTION, SKU, TITLE } from "./essentials-fields";
import { FramedField } from "./framed-field";
import { ShippingDetails } from "./shipping-details";

export function WorkspaceDetails({ detail }: { detail: ListingDetail }) {
  const { open, bodyId, toggleProps } = useDisclosure();
  return (
    <section className="detail-workspace">
      <button className="detail-workspace__toggle" {...toggleProps}>
        <span className="detail-section-title">Workspace details</span>{" "}
        <span className="detail-workspace__note">Saved in Ozlyn only</span>
        <DisclosureArrow open={open} />
      </button>
      {open && (
        <div id={bodyId} className="detail-workspace__body">
          <FramedField layout={TITLE} detail={detail} />
          <div className="detail-grid detail-grid--halves">
            <FramedField layout={CONDITION} detail={detail} />
            <FramedField layout={SKU} detail={detail} />
          </div>
          {detail.showDeviceSection && <DeviceDetails detail={detail} />}
          <ShippingDetails detail={detail} />
          <FramedField layout={DESCRIPTION} detail={detail} />
        </div>
      )}
    </section>
  );
}
