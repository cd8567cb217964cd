// What the drawer shows for the open listing: the listing editor.
import { ListingEditor } from "../detail/listing-editor";

export function ListingDrawerBody({ listingId }: { listingId: string }) {
  return <ListingEditor listingId={listingId} />;
}
