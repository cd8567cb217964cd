// The danger confirmation before every staged change is removed. It closes only when the
// store has cleared them.
import { useState } from "react";
import { ConfirmDialog } from "../kit/confirm-dialog";
import { clearAllFromPalette } from "./palette-actions";
import { countNoun } from "../kit/count-words";

function clearAllDescription(changes: number): string {
  const staged = countNoun(changes, "staged change", "staged changes");
  return `This will permanently remove ${staged}. Your original imported listings will remain unchanged.`;
}

type ClearAllDialogProps = { open: boolean; onOpenChange(open: boolean): void; changes: number };

export function ClearAllDialog({ open, onOpenChange, changes }: ClearAllDialogProps) {
  const [busy, setBusy] = useState(false);

  const confirm = async () => {
    setBusy(true);
    const cleared = await clearAllFromPalette();
    setBusy(false);
    if (cleared) onOpenChange(false);
  };

  return (
    <ConfirmDialog
      open={open}
      onOpenChange={onOpenChange}
      variant="danger"
      title="Clear all pending changes?"
      description={clearAllDescription(changes)}
      confirmLabel="Clear all changes"
      busy={busy}
      onConfirm={() => void confirm()}
    />
  );
}
