// The collapsible "Workspace details": fields kept in Ozlyn only, closed at first.
import { ChevronDown } from "lucide-react";
import { useId, useState } from "react";
import type { ListingDetail } from "../api/store-views";
import { DeviceDetails } from "./device-details";
import { CONDITION, DESCRIPTION, SKU, TITLE } from "./essentials-fields";
import { FramedField } from "./framed-field";
import { ShippingDetails } from "./shipping-details";

export function WorkspaceDetails({ detail }: { detail: ListingDetail }) {
  const [open, setOpen] = useState(false);
  const bodyId = useId();
  return (
    <section className="detail-workspace" data-state={open ? "open" : "closed"}>
      <button
        type="button"
        className="detail-workspace__toggle"
        aria-expanded={open}
        aria-controls={bodyId}
        onClick={() => setOpen(!open)}
      >
        <span className="detail-section-title">Workspace details</span>{" "}
        <span className="detail-workspace__note">Saved in Ozlyn only</span>
        <ChevronDown className="detail-workspace__arrow" size={14} aria-hidden="true" />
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
