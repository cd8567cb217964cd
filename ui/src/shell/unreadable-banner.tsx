// The bar across the top of the window when the stored inventory could not be read at start: the
// window shows an empty inventory, the unreadable value is kept unchanged in the database, and
// the seller chooses between restoring a backup and starting empty. Seen from every screen until
// one of them is done.
import { DatabaseZap } from "lucide-react";
import { useState } from "react";
import { clearUnreadableInventory } from "../api/store";
import { Button } from "../kit/button";
import { toast } from "../kit/toasts";
import { openSettingsAt } from "../settings/open-settings-at";
import { useApp } from "../state/app-store";
import "./unsaved-banner.css";

export const UNREADABLE_HEADLINE = "Ozlyn could not read your saved inventory, so it opened an empty one.";

export function unreadableDetail(reason: string, keptUnder: string): string {
  const sentence = /[.!?]$/.test(reason) ? reason : `${reason}.`;
  return `${sentence} Nothing was deleted: the saved copy is kept unchanged in the inventory database under “${keptUnder}”. Restore a backup, or start with an empty inventory.`;
}

export function UnreadableBanner() {
  const unreadable = useApp((app) => app.status?.unreadableInventory ?? null);
  const [busy, setBusy] = useState(false);
  if (unreadable === null) return null;

  const startEmpty = async () => {
    setBusy(true);
    try {
      await clearUnreadableInventory();
    } catch (error) {
      toast.error(error);
    } finally {
      setBusy(false);
    }
  };

  return (
    <div className="unsaved-banner" role="alert" data-banner="unreadable">
      <DatabaseZap className="unsaved-banner__icon" size={16} aria-hidden="true" />
      <div className="unsaved-banner__text">
        <p>{UNREADABLE_HEADLINE}</p>
        <p className="unsaved-banner__hint">{unreadableDetail(unreadable.reason, unreadable.keptUnder)}</p>
      </div>
      <Button variant="outline" size="sm" disabled={busy} onClick={() => openSettingsAt("backups")}>
        Restore a backup…
      </Button>
      <Button
        variant="ghost"
        size="sm"
        disabled={busy}
        title="Keep working with an empty inventory; the unreadable copy stays in the database"
        onClick={() => void startEmpty()}
      >
        Start empty
      </Button>
    </div>
  );
}
