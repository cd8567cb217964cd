// The header bar's Import action, shared with the Ctrl+I key: one busy flag for both, so a
// second import cannot start from either while one runs.
import { create } from "zustand";
import { importedText, openMappingDialog, runImport } from "../imports/import-action";
import { toast } from "../kit/toasts";

const useImportBusy = create<{ busy: boolean }>(() => ({ busy: false }));

// Asks the host's file dialog for the file; a closed dialog ends quietly.
export async function runHeaderImport(): Promise<void> {
  if (useImportBusy.getState().busy) return;
  useImportBusy.setState({ busy: true });
  try {
    const outcome = await runImport();
    if (outcome?.kind === "complete") toast.success(importedText(outcome));
    else if (outcome?.kind === "needsMapping") openMappingDialog(outcome);
    else if (outcome?.kind === "error") toast.error(outcome.error);
  } catch (error) {
    toast.error(error);
  } finally {
    useImportBusy.setState({ busy: false });
  }
}

export function useHeaderImport(): { busy: boolean; run: () => Promise<void> } {
  const busy = useImportBusy((s) => s.busy);
  return { busy, run: runHeaderImport };
}
