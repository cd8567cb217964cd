// The bar across the top of the window while the host works in memory because the inventory
// database could not be opened: this session's work vanishes at exit unless the seller exports
// a backup, which the bar offers. It stays for the whole session; there is nothing to dismiss.
import { AlertTriangle } from "lucide-react";
import { useState } from "react";
import { exportBackup } from "../api/store";
import { Button } from "../kit/button";
import { revealInFolder, saveThroughHost } from "../kit/save-file";
import { toast } from "../kit/toasts";
import { useApp } from "../state/app-store";
import "./unsaved-banner.css";

export const UNSAVED_HEADLINE =
  "Ozlyn could not open your inventory database; changes in this session will not be saved.";
export const UNSAVED_BACKUP_HINT =
  "Export a backup to keep this session’s work; you can restore it once the database opens again.";

export function UnsavedBanner() {
  const reason = useApp((app) => app.status?.unsavedReason ?? null);
  const [saving, setSaving] = useState(false);
  if (reason === null) return null;

  const exportNow = async () => {
    setSaving(true);
    const path = await saveThroughHost(exportBackup);
    setSaving(false);
    if (path === null) return;
    toast.success(`Backup saved: ${path}`);
    await revealInFolder(path);
  };

  return (
    <div className="unsaved-banner" role="alert" data-banner="unsaved">
      <AlertTriangle className="unsaved-banner__icon" size={16} aria-hidden="true" />
      <div className="unsaved-banner__text">
        <p>
          {UNSAVED_HEADLINE} {reason}
        </p>
        <p className="unsaved-banner__hint">{UNSAVED_BACKUP_HINT}</p>
      </div>
      <Button variant="outline" size="sm" disabled={saving} onClick={exportNow}>
        Export a backup…
      </Button>
    </div>
  );
}
