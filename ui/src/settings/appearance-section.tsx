// Appearance: the colour theme and the Listings table's column layout.
import { Palette } from "lucide-react";
import { Button } from "../kit/button";
import { useUI } from "../state/ui-state";
import { SettingsSection } from "./settings-section";
import { ThemeCards } from "./theme-cards";

export function AppearanceSection() {
  const resetColumns = useUI((ui) => ui.resetColumns);
  return (
    <SettingsSection id="appearance" title="Appearance" icon={Palette}>
      <div className="settings-lead">
        <p className="settings-lead__title">Choose your look</p>
        <p className="settings-lead__text">Changes apply instantly and follow you each time Ozlyn opens.</p>
      </div>
      <ThemeCards />
      <div className="settings-row">
        <div>
          <p className="settings-row__title">Inventory columns</p>
          <p className="settings-row__text">Restore the default table column layout.</p>
        </div>
        <Button variant="secondary" onClick={resetColumns}>
          Reset columns
        </Button>
      </div>
    </SettingsSection>
  );
}
