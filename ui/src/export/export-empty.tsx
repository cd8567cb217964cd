// The Export screen with nothing staged and nothing prepared.
import { ArrowRight, Inbox } from "lucide-react";
import { Button } from "../kit/button";
import { EmptyState } from "../kit/empty-state";
import { useUI } from "../state/ui-state";

export function ExportEmpty() {
  return (
    <div className="export-empty">
      <EmptyState
        icon={<Inbox size={20} />}
        title="Nothing to export yet"
        description="Staged changes appear here. When you have pending changes you can review them per listing and generate an eBay update file."
        actions={
          <Button variant="primary" onClick={() => useUI.getState().setRoute("inventory")}>
            Go to listings <ArrowRight aria-hidden="true" />
          </Button>
        }
      />
    </div>
  );
}
