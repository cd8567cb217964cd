// The Changes screen while nothing is staged: where edits come from and where they go next.
import { ClipboardList, Layers, Pencil } from "lucide-react";
import { Button } from "../kit/button";
import { EmptyState, type EmptyStateStep } from "../kit/empty-state";
import { useUI } from "../state/ui-state";

const STEPS: EmptyStateStep[] = [
  { title: "Make an edit", detail: "Change price, quantity, photos, or specifics." },
  { title: "Review the diff", detail: "Before/after values stay grouped per listing." },
  { title: "Export the file", detail: "Generate the Seller Hub revision when ready." },
];

export function ChangesEmpty() {
  const { setRoute } = useUI.getState();
  return (
    <EmptyState
      icon={<ClipboardList size={20} />}
      title="Every edit lands here first"
      description="Edit one listing or many at once. Review or undo every change before exporting."
      steps={STEPS}
      actions={
        <>
          <Button variant="primary" onClick={() => setRoute("inventory")}>
            <Pencil size={14} aria-hidden="true" />
            Edit listings
          </Button>
          <Button variant="secondary" onClick={() => setRoute("review")}>
            <Layers size={14} aria-hidden="true" />
            How review works
          </Button>
        </>
      }
    />
  );
}
