// "Clear all" and the confirmation it opens: every staged change of the workspace goes, the
// imported listings stay as they are.
import { Eraser } from "lucide-react";
import { useState } from "react";
import { clearChanges } from "../api/store";
import { Button } from "../kit/button";
import { ConfirmDialog } from "../kit/confirm-dialog";
import { runAction } from "./store-action";

export function ClearAll({ text }: { text: string }) {
  const [open, setOpen] = useState(false);
  const [busy, setBusy] = useState(false);
  const confirm = async () => {
    setBusy(true);
    const cleared = await runAction(clearChanges);
    setBusy(false);
    if (cleared) setOpen(false);
  };
  return (
    <>
      <Button variant="secondary" onClick={() => setOpen(true)}>
        <Eraser className="changes-screen__clear-icon" size={14} aria-hidden="true" />
        Clear all
      </Button>
      <ConfirmDialog
        open={open}
        onOpenChange={setOpen}
        variant="danger"
        title="Clear all pending changes?"
        description={text}
        confirmLabel="Clear all changes"
        busy={busy}
        onConfirm={() => void confirm()}
      />
    </>
  );
}
