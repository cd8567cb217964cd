// One import run shared by the header's Import action, the palette and the welcome screen: the
// store reads the file (the page's own bytes, or the host's dialog without them) and reports
// progress through "ozlyn:import-progress", which the shell mirrors into the UI state.
import { importWithProgress, type ImportFile } from "../api/store";
import type { ImportOutcome } from "../api/store-types";
import { useUI } from "../state/ui-state";
import { countNoun } from "../kit/count-words";

export type CompleteImport = Extract<ImportOutcome, { kind: "complete" }>;
export type ImportNeedingMapping = Extract<ImportOutcome, { kind: "needsMapping" }>;

// The outcome, or null when the user closed the file dialog. A failure to reach the store throws.
export async function runImport(file?: ImportFile): Promise<ImportOutcome | null> {
  const outcome = await importWithProgress(file);
  return outcome.kind === "cancelled" ? null : outcome;
}

// A file whose item ID or title column was not recognised waits in the confirmation dialog.
export function openMappingDialog(outcome: ImportNeedingMapping): void {
  const { draftId, fileName, columns, rowCount, sampleRows, proposal } = outcome;
  const ui = useUI.getState();
  ui.openImportDraft({ draftId, fileName, table: { columns, rowCount, sampleRows }, proposal });
  ui.setRoute("inventory");
}

export function importedText(outcome: CompleteImport): string {
  return `${countNoun(outcome.listings, "listing", "listings")} imported · ${countNoun(outcome.columns, "column", "columns")} recognized`;
}
