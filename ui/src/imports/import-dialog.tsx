// The import confirmation dialog, open over any route while a draft waits. The advanced
// panel's open state outlives drafts; a draft the host could not map forces it open.
import { useState } from "react";
import { Dialog, DialogContent } from "../kit/dialog";
import { useUI } from "../state/ui-state";
import { DraftReview } from "./draft-review";
import { dismissDraft } from "./draft-actions";
import "./import-dialog.css";

export function ImportDialog() {
  const draft = useUI((s) => s.importDraft);
  const [advancedOpen, setAdvancedOpen] = useState(false);
  const [shownDraftId, setShownDraftId] = useState<string | null>(null);
  const draftId = draft?.draftId ?? null;
  if (draftId !== shownDraftId) {
    setShownDraftId(draftId);
    if (draft && !draft.proposal.autoMapped) setAdvancedOpen(true);
  }

  // Escape, a click outside and the close button all end here; committing closes the draft itself.
  const onOpenChange = (open: boolean) => {
    if (!open && draft) void dismissDraft(draft.draftId);
  };

  return (
    <Dialog open={draft !== null} onOpenChange={onOpenChange}>
      {draft && (
        <DialogContent maxWidth={680}>
          <DraftReview
            key={draft.draftId}
            draft={draft}
            advancedOpen={advancedOpen}
            onAdvancedOpenChange={setAdvancedOpen}
          />
        </DialogContent>
      )}
    </Dialog>
  );
}
