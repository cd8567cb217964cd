// A backup's time as the seller reads it: local date and time to the second, so two backups of
// one minute can be told apart ("Dec 15, 2026, 8:30:05 AM"). A
// backup whose name holds no time is listed with the store's stand-in instant; it shows its
// name instead of a date in 1970.
import { storeTimestamp } from "../kit/time-texts";
import type { BackupEntry } from "../api/store-types";

const LOCAL_DATE_TIME = new Intl.DateTimeFormat("en-US", { dateStyle: "medium", timeStyle: "medium" });

export function localDateTime(timestamp: string): string | undefined {
  const date = storeTimestamp(timestamp);
  return date && date.getTime() !== 0 ? LOCAL_DATE_TIME.format(date) : undefined;
}

export function backupTimeText(backup: Pick<BackupEntry, "name" | "createdAt">): string {
  return localDateTime(backup.createdAt) ?? backup.name;
}
