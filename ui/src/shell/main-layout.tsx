// The main layout: the sidebar on the left; to its right the header bar above the route view,
// which scrolls on its own.
import { HeaderBar } from "./header-bar";
import { RouteView } from "./route-view";
import { Sidebar } from "./sidebar";
import "./main-layout.css";

export function MainLayout() {
  return (
    <div className="main-layout">
      <Sidebar />
      <div className="main-layout__column">
        <HeaderBar />
        <RouteView />
      </div>
    </div>
  );
}
