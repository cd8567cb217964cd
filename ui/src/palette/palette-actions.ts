// What the palette's action entries do once the palette has closed. Failures end as error
// toasts; a closed file dialog ends quietly.
import { clearChanges, undoLast } from "../api/store";
import { importedText, openMappingDialog, runImport } from "../imports/import-action";
import { toast } from "../kit/toasts";
import { useUI } from "../state/ui-state";

export async function importFromPalette(): Promise<void> {
  try {
    const outcome = await runImport();
    if (!outcome) return;
    if (outcome.kind === "complete") {
      useUI.getState().setRoute("inventory");
      toast.success(importedText(outcome));
    } else if (outcome.kind === "needsMapping") {
      openMappingDialog(outcome);
    } else {
      toast.error(outcome.error);
    }
  } catch (error) {
    toast.error(error);
  }
}

export async function undoLastFromPalette(): Promise<void> {
  try {
    await undoLast();
    toast.success("Undone last change");
  } catch (error) {
    toast.error(error);
  }
}

// True when the changes are gone; the confirmation stays open after a failure so nothing
// pretends to have been cleared.
export async function clearAllFromPalette(): Promise<boolean> {
  try {
    await clearChanges();
    toast.success("All changes cleared");
    return true;
  } catch (error) {
    toast.error(error);
    return false;
  }
}
