// The Imports screen before the first import of the workspace: what the screen is for and how
// a file gets here.
import { FileUp } from "lucide-react";
import type { ReactNode } from "react";
import type { EmptyStateStep } from "../kit/empty-state";
import { EmptyState } from "../kit/empty-state";

const STEPS: EmptyStateStep[] = [
  { title: "Drop the export", detail: "CSV, TSV, or XLSX from Seller Hub." },
  { title: "Confirm mapping", detail: "Ozlyn proposes columns; you approve." },
  { title: "Audit everything", detail: "Rows, warnings, and skips stay visible." },
];

const REAL_DESCRIPTION =
  "Every spreadsheet you bring into Ozlyn is listed here with its mapping and a full audit of what was skipped or flagged.";
const SAMPLE_DESCRIPTION =
  "You are using disposable sample listings. Import a file here to try the full flow, or exit to work on your inventory.";

export function ImportsEmpty({ isSample, action }: { isSample: boolean; action: ReactNode }) {
  return (
    <div className="imports-empty">
      <EmptyState
        icon={<FileUp size={20} />}
        title="Every file gets a receipt"
        description={isSample ? SAMPLE_DESCRIPTION : REAL_DESCRIPTION}
        steps={STEPS}
        actions={action}
      />
    </div>
  );
}
