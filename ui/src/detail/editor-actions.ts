// The editor's store actions. Each resolves once the store answered; a failure is told in a
// toast, so a caller only learns whether its edit was staged.
import { openUrl } from "../api/opener";
import { revertField, setManualField, undoListing } from "../api/store";
import { toast, useToasts } from "../kit/toasts";

// An exact message of the editor, shown as an error toast without rewording.
export function inputError(text: string): void {
  useToasts.getState().show("error", text);
}

export async function stageField(listingId: string, fieldPath: string, value: unknown): Promise<boolean> {
  try {
    return (await setManualField(listingId, fieldPath, value)).staged;
  } catch (error) {
    toast.error(error);
    return false;
  }
}

const reported = (work: () => Promise<unknown>) => () => {
  work().catch((error: unknown) => toast.error(error));
};

export const revertOneField = (listingId: string, fieldPath: string) => reported(() => revertField(listingId, fieldPath))();
export const revertWholeListing = (listingId: string) => reported(() => undoListing(listingId))();
export const openListingLink = (link: string) => reported(() => openUrl(link))();
