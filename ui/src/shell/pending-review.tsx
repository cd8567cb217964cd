// With staged changes: how many, and the way to review them.
import { Button } from "../kit/button";
import { Tooltip } from "../kit/tooltip";
import { selectChanges, useApp } from "../state/app-store";
import { useUI } from "../state/ui-state";

export function PendingReview() {
  const changes = useApp(selectChanges);
  if (changes <= 0) return null;
  return (
    <div className="header-bar__pending">
      <span className="header-bar__pending-text tabular">{changes} pending</span>
      <Tooltip content="View pending changes">
        <Button size="sm" variant="secondary" onClick={() => useUI.getState().setRoute("changes")}>
          Review
        </Button>
      </Tooltip>
    </div>
  );
}
