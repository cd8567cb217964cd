// The editor's store actions. Each resolves once the store answered; a failure is told in a
// toast, so a caller only learns whether its edit was staged.
import { openUrl } from "../api/opener";
import { revertField, setManualField, setTypedField, undoListing, type TypedStaging } from "../api/store";
import { toast, useToasts } from "../kit/toasts";

// An exact message of the editor, shown as an error toast without rewording.
export function inputError(text: string): void {
  useToasts.getState().show("error", text);
}

async function stagedBy(call: Promise<{ staged: boolean }>): Promise<boolean> {
  try {
    return (await call).staged;
  } catch (error) {
    toast.error(error);
    return false;
  }
}

export const stageField = (listingId: string, fieldPath: string, value: unknown) =>
  stagedBy(setManualField(listingId, fieldPath, value));
// Typed text, which the store reads for the field; what it says back when it stages nothing is
// the caller's to show. A failed call is told in a toast and stages nothing.
export async function stageTypedText(listingId: string, fieldPath: string, text: string, confirmCut = false): Promise<TypedStaging> {
  try {
    return await setTypedField(listingId, fieldPath, text, confirmCut);
  } catch (error) {
    toast.error(error);
    return { staged: false, refusal: null, cutToConfirm: null };
  }
}

const reported = (work: () => Promise<unknown>) => () => {
  work().catch((error: unknown) => toast.error(error));
};

export const revertOneField = (listingId: string, fieldPath: string) => reported(() => revertField(listingId, fieldPath))();
export const revertWholeListing = (listingId: string) => reported(() => undoListing(listingId))();
export const openListingLink = (link: string) => reported(() => openUrl(link))();
