// The bar above every route view: the screen's title, the sample-workspace controls, the
// palette search, pending changes, the shortcuts reference and the Import action.
import { Keyboard } from "lucide-react";
import { IconButton } from "../kit/icon-button";
import { Tooltip } from "../kit/tooltip";
import { useUI } from "../state/ui-state";
import { DemoControls } from "./demo-controls";
import { HeaderSearch } from "./header-search";
import { ImportButton } from "./import-button";
import { routeTitle } from "./nav-items";
import { PendingReview } from "./pending-review";
import "./header-bar.css";

export function HeaderBar() {
  const route = useUI((s) => s.route);
  return (
    <header className="header-bar">
      <h1 className="header-bar__title">{routeTitle(route)}</h1>
      <DemoControls />
      <div className="header-bar__middle">
        <HeaderSearch />
      </div>
      <PendingReview />
      <Tooltip content="Keyboard shortcuts">
        <IconButton
          label="Shortcuts"
          icon={<Keyboard size={16} />}
          onClick={() => useUI.getState().setShortcutsOpen(true)}
        />
      </Tooltip>
      <ImportButton />
    </header>
  );
}
