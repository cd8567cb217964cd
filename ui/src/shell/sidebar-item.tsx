// One navigation item: icon and label (icon only when collapsed), highlighted when current,
// with a tooltip naming it and its go-to keys.
import { Badge } from "../kit/badge";
import { KeyHint } from "../kit/key-hint";
import { Tooltip } from "../kit/tooltip";
import { useUI } from "../state/ui-state";
import type { NavItem } from "./nav-items";

type Props = { item: NavItem; collapsed: boolean; count?: number };

export function SidebarItem({ item, collapsed, count = 0 }: Props) {
  const current = useUI((s) => s.route === item.route);
  const Icon = item.icon;
  return (
    <Tooltip
      side="right"
      content={
        <span className="sidebar-item__tip">
          {item.label} <KeyHint keys={item.keys} />
        </span>
      }
    >
      <button
        type="button"
        className="sidebar-item"
        aria-current={current ? "page" : undefined}
        aria-label={collapsed ? item.label : undefined}
        onClick={() => useUI.getState().setRoute(item.route)}
      >
        <Icon className="sidebar-item__icon" size={16} aria-hidden />
        {!collapsed && <span className="sidebar-item__label">{item.label}</span>}
        {!collapsed && count > 0 && (
          <Badge variant="accent" className="sidebar-item__badge tabular">
            {count}
          </Badge>
        )}
      </button>
    </Tooltip>
  );
}
