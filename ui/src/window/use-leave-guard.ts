// While staged changes exist, closing or reloading the window asks first: the host turns the
// page's beforeunload refusal into its "Leave" / "Stay" question.
import { useEffect } from "react";

export function useLeaveGuard(hasStagedChanges: boolean): void {
  useEffect(() => {
    if (!hasStagedChanges) return;
    const ask = (event: BeforeUnloadEvent) => {
      event.preventDefault();
      event.returnValue = ""; // older engines ask only when a return value is set
    };
    window.addEventListener("beforeunload", ask);
    return () => window.removeEventListener("beforeunload", ask);
  }, [hasStagedChanges]);
}
