// Table or cards: two buttons, the current one pressed.
import { LayoutGrid, Rows3 } from "lucide-react";
import type { ReactNode } from "react";
import { Button } from "../../kit/button";
import { useUI, type ViewMode } from "../../state/ui-state";

const VIEWS: { mode: ViewMode; title: string; name: string; icon: ReactNode }[] = [
  { mode: "table", title: "Table view", name: "Use table view", icon: <Rows3 size={15} aria-hidden="true" /> },
  { mode: "grid", title: "Card view", name: "Use card view", icon: <LayoutGrid size={15} aria-hidden="true" /> },
];

export function ViewSwitch() {
  const viewMode = useUI((s) => s.viewMode);
  const setViewMode = useUI((s) => s.setViewMode);
  return (
    <div className="view-switch" role="group" aria-label="View">
      {VIEWS.map(({ mode, title, name, icon }) => (
        <Button
          key={mode}
          variant="ghost"
          size="icon"
          className="view-switch__button"
          title={title}
          aria-label={name}
          aria-pressed={viewMode === mode}
          onClick={() => setViewMode(mode)}
        >
          {icon}
        </Button>
      ))}
    </div>
  );
}
