// The danger box that empties the real inventory. It asks in place: the first press only turns
// the box into its confirming state, and the confirming state is gone once the screen is left.
import { useState } from "react";
import { clearRealWorkspace } from "../api/store";
import { Button } from "../kit/button";
import { toast } from "../kit/toasts";

export const CANNOT_BE_UNDONE = " This cannot be undone.";

export function ClearRealInventory({ text }: { text: string }) {
  const [confirming, setConfirming] = useState(false);
  const [busy, setBusy] = useState(false);

  const clear = async () => {
    setBusy(true);
    try {
      await clearRealWorkspace();
    } catch (error) {
      toast.error(error);
    } finally {
      setBusy(false);
      setConfirming(false);
    }
  };

  return (
    <div className="clear-real" data-confirming={confirming}>
      <div>
        <p className="clear-real__title">Clear real inventory</p>
        <p className="clear-real__text">
          {text}
          {confirming && CANNOT_BE_UNDONE}
        </p>
      </div>
      <div className="clear-real__actions">
        {confirming ? (
          <>
            <Button variant="danger" disabled={busy} onClick={() => void clear()}>
              Yes, delete everything
            </Button>
            <Button variant="ghost" disabled={busy} onClick={() => setConfirming(false)}>
              Cancel
            </Button>
          </>
        ) : (
          <Button variant="danger" onClick={() => setConfirming(true)}>
            Clear inventory…
          </Button>
        )}
      </div>
    </div>
  );
}
