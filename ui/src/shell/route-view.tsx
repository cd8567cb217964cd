// The screen of the current route, below the header bar.
import { ChangesScreen } from "../changes/changes-screen";
import { ExportScreen } from "../export/export-screen";
import { HistoryScreen } from "../history/history-screen";
import { ImportsScreen } from "../imports/imports-screen";
import { InventoryView } from "../inventory/inventory-view";
import { SettingsScreen } from "../settings/settings-screen";
import { useUI } from "../state/ui-state";

export function RouteView() {
  const route = useUI((s) => s.route);
  return (
    <main className="main-layout__view">
      {route === "inventory" ? (
        <InventoryView />
      ) : route === "imports" ? (
        <ImportsScreen />
      ) : route === "changes" ? (
        <ChangesScreen />
      ) : route === "history" ? (
        <HistoryScreen />
      ) : route === "settings" ? (
        <SettingsScreen />
      ) : (
        <ExportScreen />
      )}
    </main>
  );
}
