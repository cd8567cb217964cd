// The body of the confirmation dialog for one draft: the user's overrides and the open column
// chooser live here, so a new draft (a new key) starts from the detected mapping.
import { useState } from "react";
import type { ImportDraftView } from "../state/ui-state";
import { AdvancedPanel } from "./advanced-panel";
import { AdvancedToggle } from "./advanced-toggle";
import { CoreMappingTable } from "./core-mapping-table";
import { commitDraft, dismissDraft } from "./draft-actions";
import { ImportDialogFooter } from "./import-dialog-footer";
import { ImportDialogHeader } from "./import-dialog-header";
import { advancedBadge, effectiveMapping, missingRequired, type Overrides } from "./mapping-rows";

export interface DraftReviewProps {
  draft: ImportDraftView;
  advancedOpen: boolean;
  onAdvancedOpenChange(open: boolean): void;
}

export function DraftReview({ draft, advancedOpen, onAdvancedOpenChange }: DraftReviewProps) {
  const [overrides, setOverrides] = useState<Overrides>({});
  const [choosingKey, setChoosingKey] = useState<string | null>(null);
  const [committing, setCommitting] = useState(false);
  const { proposal, table } = draft;
  const mapping = effectiveMapping(proposal, overrides);
  const missing = missingRequired(mapping).length;
  const choose = (key: string, column: string) => setOverrides((current) => ({ ...current, [key]: column }));

  const importDraft = async () => {
    setCommitting(true);
    // On success the draft closes and this body goes with it.
    if (!(await commitDraft(draft.draftId, mapping))) setCommitting(false);
  };

  return (
    <div className="import-dialog">
      <ImportDialogHeader fileName={draft.fileName} autoMapped={proposal.autoMapped} />
      <CoreMappingTable
        mapping={mapping}
        columns={table.columns}
        choosingKey={choosingKey}
        onChoosingKeyChange={setChoosingKey}
        onChoose={choose}
      />
      <AdvancedToggle open={advancedOpen} badge={advancedBadge(proposal, missing)} onOpenChange={onAdvancedOpenChange} />
      {advancedOpen && (
        <AdvancedPanel
          proposal={proposal}
          mapping={mapping}
          overrides={overrides}
          columns={table.columns}
          sampleRows={table.sampleRows}
          onChoose={choose}
        />
      )}
      <ImportDialogFooter
        rowCount={table.rowCount}
        proposal={proposal}
        advancedOpen={advancedOpen}
        canImport={missing === 0}
        committing={committing}
        onReset={() => setOverrides({})}
        onCancel={() => void dismissDraft(draft.draftId)}
        onImport={() => void importDraft()}
      />
    </div>
  );
}
