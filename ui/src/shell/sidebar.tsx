// The sidebar: the application mark and name, the collapse toggle, the navigation groups, the
// settings item at the bottom and, when expanded, the workspace counts.
import { PanelLeftClose, PanelLeftOpen } from "lucide-react";
import { AppMark } from "../kit/app-mark";
import { IconButton } from "../kit/icon-button";
import { selectChanges, useApp } from "../state/app-store";
import { useUI } from "../state/ui-state";
import { NAV_GROUPS, SETTINGS_ITEM } from "./nav-items";
import { SidebarFooter } from "./sidebar-footer";
import { SidebarItem } from "./sidebar-item";
import "./sidebar.css";

export function Sidebar() {
  const collapsed = useUI((s) => s.sidebarCollapsed);
  const changes = useApp(selectChanges);
  const toggleLabel = collapsed ? "Expand sidebar" : "Collapse sidebar";
  return (
    <aside className="sidebar" data-collapsed={collapsed}>
      <div className="sidebar__top">
        <AppMark size={22} />
        {!collapsed && <span className="sidebar__name">Ozlyn</span>}
        <IconButton
          className="sidebar__toggle"
          label={toggleLabel}
          icon={collapsed ? <PanelLeftOpen size={16} /> : <PanelLeftClose size={16} />}
          onClick={() => useUI.getState().toggleSidebar()}
        />
      </div>
      <nav className="sidebar__nav" aria-label="Main">
        {NAV_GROUPS.map((group, index) => (
          <div className="sidebar__group" key={index}>
            {group.map((item) => (
              <SidebarItem
                key={item.route}
                item={item}
                collapsed={collapsed}
                count={item.route === "changes" ? changes : 0}
              />
            ))}
          </div>
        ))}
        <div className="sidebar__bottom">
          <SidebarItem item={SETTINGS_ITEM} collapsed={collapsed} />
        </div>
      </nav>
      {!collapsed && <SidebarFooter />}
    </aside>
  );
}
