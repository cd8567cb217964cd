// Backups & data safety: the local backups with "Back up now" and "Restore" (asked first), and
// the support bundle a seller attaches to a bug report.
import { ShieldCheck } from "lucide-react";
import { useState } from "react";
import type { BackupEntry } from "../api/store-types";
import { Button } from "../kit/button";
import { ConfirmDialog } from "../kit/confirm-dialog";
import { Spinner } from "../kit/spinner";
import { backupTimeText } from "./backup-time";
import { SettingsSection } from "./settings-section";
import { useDataSafety } from "./use-data-safety";

export const NO_BACKUPS_TEXT =
  "No backups yet. Make one now, or Ozlyn will create one automatically within 24 hours.";
export const WEB_ONLY_TEXT = "Backups are available in the installed desktop app.";

type BackupListProps = { backups: BackupEntry[]; busy: boolean; onRestore(backup: BackupEntry): void };

function BackupList({ backups, busy, onRestore }: BackupListProps) {
  if (backups.length === 0) return <p className="settings-row__text">{NO_BACKUPS_TEXT}</p>;
  return (
    <ul className="backup-list" aria-label="Backups">
      {backups.map((backup) => (
        <li key={backup.name} className="backup-list__row">
          <span className="backup-list__time">{backupTimeText(backup)}</span>
          <span className="backup-list__size tabular">{backup.sizeText}</span>
          <Button variant="ghost" size="sm" disabled={busy} onClick={() => onRestore(backup)}>
            Restore
          </Button>
        </li>
      ))}
    </ul>
  );
}

export function DataSafetyPanel({ backupsAvailable }: { backupsAvailable: boolean }) {
  const { backups, loading, busy, backUpNow, restore, exportBundle } = useDataSafety();
  const [asking, setAsking] = useState<BackupEntry | null>(null);
  const isBusy = busy !== null;

  const confirmRestore = async () => {
    if (asking === null) return;
    await restore(asking);
    setAsking(null);
  };

  return (
    <SettingsSection id="backups" title="Backups & data safety" icon={ShieldCheck}>
      <div className="settings-row">
        <div>
          <p className="settings-row__title data-safety__stays">
            <ShieldCheck size={14} aria-hidden="true" />
            Your data stays on this computer
          </p>
          <p className="settings-row__text">
            Backups are local snapshots of your inventory and changes. Restore any of them at any time.
          </p>
        </div>
        {backupsAvailable && (
          <Button variant="primary" disabled={isBusy} onClick={() => void backUpNow()}>
            Back up now
          </Button>
        )}
      </div>
      {!backupsAvailable ? (
        <p className="settings-row__text">{WEB_ONLY_TEXT}</p>
      ) : (
        !loading && <BackupList backups={backups} busy={isBusy} onRestore={setAsking} />
      )}
      <hr className="settings-separator" />
      <div className="settings-row">
        <div>
          <p className="settings-row__title">Support bundle</p>
          <p className="settings-row__text">
            A small JSON file with the app version and workspace details, to attach when you report a bug.
          </p>
        </div>
        <Button variant="secondary" disabled={isBusy} onClick={() => void exportBundle()}>
          {busy === "support" && <Spinner size={12} />}
          Export support bundle
        </Button>
      </div>
      <ConfirmDialog
        open={asking !== null}
        onOpenChange={(open) => !open && !isBusy && setAsking(null)}
        title="Restore this backup?"
        description="All current inventory and changes on this computer will be replaced by the selected backup."
        confirmLabel="Restore backup"
        variant="primary"
        busy={isBusy}
        onConfirm={() => void confirmRestore()}
      >
        {asking && backupTimeText(asking)}
      </ConfirmDialog>
    </SettingsSection>
  );
}
