// "Clear history…" and its confirmation: the log goes, listings and staged changes stay.
import { useState } from "react";
import { clearHistory } from "../api/store";
import { Button } from "../kit/button";
import { ConfirmDialog } from "../kit/confirm-dialog";
import { toast } from "../kit/toasts";

const DESCRIPTION =
  "This removes the local log of imports, operations, and files produced. It does not affect your listings or pending changes.";

export function ClearHistory() {
  const [open, setOpen] = useState(false);
  const [busy, setBusy] = useState(false);
  const confirm = async () => {
    setBusy(true);
    try {
      await clearHistory();
      setOpen(false);
    } catch (error) {
      toast.error(error);
    } finally {
      setBusy(false);
    }
  };
  return (
    <>
      <Button variant="secondary" onClick={() => setOpen(true)}>
        Clear history…
      </Button>
      <ConfirmDialog
        open={open}
        onOpenChange={setOpen}
        variant="danger"
        title="Clear activity history?"
        description={DESCRIPTION}
        confirmLabel="Clear history"
        busy={busy}
        onConfirm={() => void confirm()}
      />
    </>
  );
}
