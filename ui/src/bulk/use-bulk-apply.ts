// A press of Apply: the store builds the items, decides and answers with the toast to show.
// The first press over more than 50 listings only warns; the warning is remembered until the
// dialog closes (the body remounts with each opening). A press while one runs is ignored, so a
// confirmed operation cannot be staged twice.
import { useRef, useState } from "react";
import { applyBulkEdit, type BulkApplyOutcome, type BulkRequest } from "../api/store-views";
import { toast } from "../kit/toasts";
import { useUI } from "../state/ui-state";

const TOAST_OF_TONE: Record<BulkApplyOutcome["tone"], (text: string) => unknown> = {
  success: toast.success,
  info: toast.info,
  warning: toast.warning,
  error: toast.error,
};

export function useBulkApply(request: BulkRequest) {
  const [confirmed, setConfirmed] = useState(false);
  const [busy, setBusy] = useState(false);
  const running = useRef(false);

  const apply = async () => {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    try {
      const outcome = await applyBulkEdit(request, confirmed);
      TOAST_OF_TONE[outcome.tone](outcome.message);
      if (outcome.step === "confirm") setConfirmed(true);
      if (outcome.closesDialog) useUI.getState().closeBulk();
    } catch (error) {
      toast.error(error);
    } finally {
      running.current = false;
      setBusy(false);
    }
  };

  return { apply, busy, confirmed };
}
