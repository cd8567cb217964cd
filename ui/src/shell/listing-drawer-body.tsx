// What the drawer shows for one listing id: the header once the store answered, or why not.
import * as RadixDialog from "@radix-ui/react-dialog";
import { Spinner } from "../kit/spinner";
import { errorWording } from "../kit/wording";
import { ListingDrawerHeader } from "./listing-drawer-header";
import { useListingDetail } from "./use-listing-detail";

const MISSING = "This listing is no longer in this workspace.";

export function ListingDrawerBody({ listingId }: { listingId: string }) {
  const state = useListingDetail(listingId);
  if (state.kind === "ready") return <ListingDrawerHeader detail={state.detail} />;
  if (state.kind === "loading") {
    return (
      <div className="listing-drawer__message" role="status" aria-label="Loading listing">
        <Spinner size={16} />
      </div>
    );
  }
  return (
    <RadixDialog.Description className="listing-drawer__message">
      {state.kind === "missing" ? MISSING : errorWording(state.error)}
    </RadixDialog.Description>
  );
}
