// The History screen before anything was logged: what the log will hold.
import { History } from "lucide-react";
import { EmptyState, type EmptyStateStep } from "../kit/empty-state";

const STEPS: EmptyStateStep[] = [
  { title: "Import", detail: "Every file is recorded with its mapping." },
  { title: "Edit & export", detail: "Operations and revision files stay linked." },
  { title: "Reconcile", detail: "eBay result reports close the loop." },
];

export function HistoryEmpty() {
  return (
    <EmptyState
      icon={<History size={20} />}
      title="Your paper trail starts here"
      description="Ozlyn logs imports, bulk edits, revision files, and result reports on this computer."
      steps={STEPS}
    />
  );
}
