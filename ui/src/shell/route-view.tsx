// The screen of the current route, below the header bar.
import { ExportScreen } from "../export/export-screen";
import { ImportsScreen } from "../imports/imports-screen";
import { InventoryView } from "../inventory/inventory-view";
import { useUI } from "../state/ui-state";
import { RoutePlaceholder } from "./route-placeholders";

export function RouteView() {
  const route = useUI((s) => s.route);
  return (
    <main className="main-layout__view">
      {route === "inventory" ? (
        <InventoryView />
      ) : route === "imports" ? (
        <ImportsScreen />
      ) : route === "review" ? (
        <ExportScreen />
      ) : (
        <RoutePlaceholder route={route} />
      )}
    </main>
  );
}
