// What the drawer shows for one listing id: the header once the store answered, or why not.
// Asked again when listings or changes change.
import * as RadixDialog from "@radix-ui/react-dialog";
import { listingDetail } from "../api/store-views";
import { Spinner } from "../kit/spinner";
import { errorWording } from "../kit/wording";
import { ListingDrawerHeader } from "./listing-drawer-header";
import { useStoreQuery } from "../state/use-store-query";

const SLICES = ["listings", "changes"];
const MISSING = "This listing is no longer in this workspace.";

export function ListingDrawerBody({ listingId }: { listingId: string }) {
  const state = useStoreQuery(() => listingDetail(listingId), SLICES, [listingId]);
  if (state.kind === "ready" && state.value) return <ListingDrawerHeader detail={state.value} />;
  if (state.kind === "loading") {
    return (
      <div className="listing-drawer__message" role="status" aria-label="Loading listing">
        <Spinner size={16} />
      </div>
    );
  }
  return (
    <RadixDialog.Description className="listing-drawer__message">
      {state.kind === "failed" ? errorWording(state.error) : MISSING}
    </RadixDialog.Description>
  );
}
