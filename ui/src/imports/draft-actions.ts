// What leaves the confirmation dialog: committing the draft with the chosen mapping, or
// dismissing it so the host forgets the table too. Both report failures as error toasts.
import { closeImportDraft, commitImport } from "../api/store";
import { toast } from "../kit/toasts";
import { useUI } from "../state/ui-state";
import { committedText, type Mapping } from "./mapping-rows";

// True when the import landed; on failure the draft stays open so the user can try again.
export async function commitDraft(draftId: string, mapping: Mapping): Promise<boolean> {
  try {
    const result = await commitImport(draftId, mapping);
    toast.success(committedText(result.imported, result.skipped, result.warnings.length));
    const ui = useUI.getState();
    ui.closeImportDraft();
    ui.setRoute("inventory");
    return true;
  } catch (error) {
    toast.error(error);
    return false;
  }
}

// The page lets go at once; the host keeps only the newest draft, so a failed close loses nothing.
export async function dismissDraft(draftId: string): Promise<void> {
  useUI.getState().closeImportDraft();
  try {
    await closeImportDraft(draftId);
  } catch (error) {
    toast.error(error);
  }
}
