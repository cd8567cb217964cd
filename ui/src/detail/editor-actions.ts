// The editor's store actions. Each resolves once the store answered; a failure is told in a
// toast, so a caller only learns whether its edit was staged.
import { openUrl } from "../api/opener";
import { revertField, setManualField, setTypedField, undoListing } from "../api/store";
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
// Typed text, which the store reads for the field.
export const stageTypedText = (listingId: string, fieldPath: string, text: string) =>
  stagedBy(setTypedField(listingId, fieldPath, text));

const reported = (work: () => Promise<unknown>) => () => {
  work().catch((error: unknown) => toast.error(error));
};

export const revertOneField = (listingId: string, fieldPath: string) => reported(() => revertField(listingId, fieldPath))();
export const revertWholeListing = (listingId: string) => reported(() => undoListing(listingId))();
export const openListingLink = (link: string) => reported(() => openUrl(link))();
