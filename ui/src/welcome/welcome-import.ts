// What the welcome screen's actions do: import a dropped or chosen file, and open the sample
// workspace. Both report failures as error toasts and never throw.
import { enterDemo, type ImportFile } from "../api/store";
import { runImport, openMappingDialog, type CompleteImport } from "../imports/import-action";
import { toast } from "../kit/toasts";
import { useUI } from "../state/ui-state";

// `showResult(null)` hides a result shown before; a completed import is handed over to be shown.
export async function importOnWelcome(file: ImportFile, showResult: (result: CompleteImport | null) => void) {
  showResult(null);
  useUI.getState().clearImportProgress();
  try {
    const outcome = await runImport(file);
    if (outcome === null) return;
    if (outcome.kind === "complete") showResult(outcome);
    else if (outcome.kind === "needsMapping") openMappingDialog(outcome);
    else toast.error(outcome.error);
  } catch (reason) {
    toast.error(reason);
  }
}

export async function exploreDemo() {
  try {
    await enterDemo();
    useUI.getState().setRoute("inventory");
  } catch (reason) {
    toast.error(reason);
  }
}
