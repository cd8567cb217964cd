// "Device details": the device record's fields in two columns, the unlocked switch among them.
import type { ListingDetail } from "../api/store-views";
import { DEVICE_FIELDS, DEVICE_NOTES, UNLOCKED_PATH } from "./essentials-fields";
import { detailField, FramedField } from "./framed-field";
import { UnlockedSwitch } from "./unlocked-switch";

export function DeviceDetails({ detail }: { detail: ListingDetail }) {
  const unlocked = detailField(detail, UNLOCKED_PATH);
  return (
    <section className="detail-subsection" aria-labelledby="detail-device-heading">
      <h4 id="detail-device-heading" className="detail-subsection__title">
        Device details
      </h4>
      <div className="detail-grid detail-grid--halves">
        {DEVICE_FIELDS.map((layout) => (
          <FramedField key={layout.path} layout={layout} detail={detail} />
        ))}
        {unlocked && <UnlockedSwitch listingId={detail.listingId} field={unlocked} />}
        {DEVICE_NOTES.map((layout) => (
          <FramedField key={layout.path} layout={layout} detail={detail} />
        ))}
      </div>
    </section>
  );
}
