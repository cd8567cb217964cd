// The confirmation dialog's heading and the line saying whether every core field was found.
import { AlertTriangle, CheckCircle2, FileSpreadsheet } from "lucide-react";
import { DialogDescription, DialogTitle } from "../kit/dialog";

export function ImportDialogHeader({ fileName, autoMapped }: { fileName: string; autoMapped: boolean }) {
  return (
    <header className="import-dialog__header">
      <div className="import-dialog__heading">
        <span className="import-dialog__icon" aria-hidden="true">
          <FileSpreadsheet size={18} />
        </span>
        <div>
          <DialogTitle>Confirm your import</DialogTitle>
          <DialogDescription>
            Auto-detected the columns in {fileName}. The core fields are verified below.
          </DialogDescription>
        </div>
      </div>
      <p className={autoMapped ? "import-dialog__status" : "import-dialog__status import-dialog__status--attention"}>
        {autoMapped ? <CheckCircle2 size={14} aria-hidden="true" /> : <AlertTriangle size={14} aria-hidden="true" />}
        {autoMapped ? "Auto-mapped all core fields" : "Some core fields need your attention"}
      </p>
    </header>
  );
}
