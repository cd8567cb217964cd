// The data-safety panel's state: the backups (listed each time the panel is shown and after a
// manual backup), whether the first list has arrived, and the one action running, so no two
// backups, restores or bundle exports start from here at once.
import { useCallback, useEffect, useRef, useState } from "react";
import { exportSupportBundle, listBackups, restoreFromBackup, writeBackupNow } from "../api/store";
import type { BackupEntry } from "../api/store-types";
import { toast, useToasts } from "../kit/toasts";
import { saveWording } from "../kit/wording";
import { backupTimeText } from "./backup-time";

// Nothing, "now" while backing up, a backup's name while restoring it, "support" while exporting.
export type Busy = null | "now" | "support" | { restoring: string };

export function useDataSafety() {
  const [backups, setBackups] = useState<BackupEntry[]>([]);
  const [loading, setLoading] = useState(true);
  const [busy, setBusy] = useState<Busy>(null);
  const live = useRef(true);

  const list = useCallback(async () => {
    try {
      const listed = await listBackups();
      if (live.current) setBackups(listed);
    } catch (error) {
      toast.error(error);
    } finally {
      if (live.current) setLoading(false);
    }
  }, []);

  useEffect(() => {
    live.current = true;
    void list();
    return () => {
      live.current = false;
    };
  }, [list]);

  // Runs one action with the panel busy, and frees it whatever happens.
  const whileBusy = async (marker: Exclude<Busy, null>, action: () => Promise<void>) => {
    setBusy(marker);
    try {
      await action();
    } finally {
      if (live.current) setBusy(null);
    }
  };

  const backUpNow = () =>
    whileBusy("now", async () => {
      try {
        const written = await writeBackupNow();
        toast.success(`Backup saved · ${backupTimeText(written)}`);
      } catch (error) {
        toast.error(error);
        return;
      }
      await list();
    });

  const restore = (backup: BackupEntry) =>
    whileBusy({ restoring: backup.name }, async () => {
      const time = backupTimeText(backup);
      try {
        await restoreFromBackup(backup.name, time);
        toast.success(`Inventory restored from ${time}`);
      } catch (error) {
        toast.error(error);
      }
    });

  const exportBundle = () =>
    whileBusy("support", async () => {
      try {
        const { path } = await exportSupportBundle();
        if (path !== null) toast.success("Support bundle saved");
      } catch (error) {
        useToasts.getState().show("error", saveWording(error));
      }
    });

  return { backups, loading, busy, backUpNow, restore, exportBundle };
}
