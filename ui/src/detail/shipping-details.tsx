// "Shipping": the service over two thirds of the row and its cost, the handling time below.
import type { ListingDetail } from "../api/store-views";
import { HANDLING_TIME, SHIPPING_COST, SHIPPING_SERVICE } from "./essentials-fields";
import { FramedField } from "./framed-field";

export function ShippingDetails({ detail }: { detail: ListingDetail }) {
  return (
    <section className="detail-subsection" aria-labelledby="detail-shipping-heading">
      <h4 id="detail-shipping-heading" className="detail-subsection__title">
        Shipping
      </h4>
      <div className="detail-grid detail-grid--two-one">
        <FramedField layout={SHIPPING_SERVICE} detail={detail} />
        <FramedField layout={SHIPPING_COST} detail={detail} />
      </div>
      <FramedField layout={HANDLING_TIME} detail={detail} />
    </section>
  );
}
