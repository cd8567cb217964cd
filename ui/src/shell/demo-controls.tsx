// Shown only in the sample workspace: says so, and offers to restore or leave it.
import { exitDemo, resetDemo } from "../api/store";
import { Badge } from "../kit/badge";
import { Button } from "../kit/button";
import { reportingFailure } from "../kit/toasts";
import { selectWorkspace, useApp } from "../state/app-store";

export function DemoControls() {
  const workspace = useApp(selectWorkspace);
  if (workspace !== "demo") return null;
  return (
    <div className="header-bar__demo">
      <Badge variant="warning" dot role="status" aria-label="Using disposable sample listings">
        Sample data
      </Badge>
      <Button size="sm" variant="ghost" title="Restore the original sample listings" onClick={reportingFailure(resetDemo)}>
        Reset
      </Button>
      <Button size="sm" variant="ghost" title="Return to your listings" onClick={reportingFailure(exitDemo)}>
        Exit
      </Button>
    </div>
  );
}
