// The confirmation dialog's footer: the row count, the way back to the detected mapping, how
// sure the detection is, and the two ways out.
import type { MappingProposal } from "../api/store-types";
import { Button } from "../kit/button";
import { DialogFooter } from "../kit/dialog";
import { confidenceFill, confidencePercent, importLabel } from "./mapping-rows";
import { countNoun } from "../kit/count-words";

export interface ImportDialogFooterProps {
  rowCount: number;
  proposal: MappingProposal;
  advancedOpen: boolean;
  canImport: boolean;
  committing: boolean;
  onReset(): void;
  onCancel(): void;
  onImport(): void;
}

export function ImportDialogFooter(props: ImportDialogFooterProps) {
  const { rowCount, proposal, advancedOpen, canImport, committing, onReset, onCancel, onImport } = props;
  return (
    <DialogFooter className="import-dialog__footer">
      <span className="import-dialog__rows tabular">{countNoun(rowCount, "row", "rows")} detected</span>
      {advancedOpen && (
        <Button size="sm" variant="ghost" onClick={onReset}>
          Reset to detected
        </Button>
      )}
      {proposal.autoMapped && (
        <span className="import-dialog__confidence tabular">
          <span className="import-dialog__meter" aria-hidden="true">
            <span className="import-dialog__meter-fill" style={{ width: `${confidenceFill(proposal)}%` }} />
          </span>
          {confidencePercent(proposal)}% confidence
        </span>
      )}
      <span className="import-dialog__spacer" />
      <Button disabled={committing} onClick={onCancel}>
        Cancel
      </Button>
      <Button variant="primary" disabled={!canImport || committing} onClick={onImport}>
        {importLabel(rowCount)}
      </Button>
    </DialogFooter>
  );
}
