// Data: what the visible workspace holds, the exported backup, the sample-data controls and
// clearing the real inventory. Every figure and rule comes from the store's data summary.
import { Database } from "lucide-react";
import { useState } from "react";
import { exitDemo, exportBackup, resetDemo } from "../api/store";
import type { DataSummary } from "../api/store-views";
import { Button } from "../kit/button";
import { saveThroughHost } from "../kit/save-file";
import { reportingFailure, toast } from "../kit/toasts";
import { ClearRealInventory } from "./clear-real-inventory";
import { SettingsSection } from "./settings-section";

const GROUPED = new Intl.NumberFormat("en-US");

function DataFigures({ figures }: { figures: DataSummary["figures"] }) {
  const shown: [string, number][] = [
    ["Listings", figures.listings],
    ["Pending changes", figures.changes],
    ["Imports", figures.imports],
    ["Revision files", figures.revisions],
  ];
  return (
    <dl className="data-figures">
      {shown.map(([label, value]) => (
        <div key={label} className="data-figures__figure">
          <dt>{label}</dt>
          <dd className="tabular">{GROUPED.format(value)}</dd>
        </div>
      ))}
    </dl>
  );
}

function ExportBackupButton() {
  const [exporting, setExporting] = useState(false);
  const run = async () => {
    setExporting(true);
    const path = await saveThroughHost(exportBackup);
    setExporting(false);
    if (path !== null) toast.success(`Backup saved to ${path}`);
  };
  return (
    <Button variant="secondary" disabled={exporting} onClick={() => void run()}>
      {exporting ? "Exporting…" : "Export backup"}
    </Button>
  );
}

export function DataSection({ summary }: { summary: DataSummary }) {
  return (
    <SettingsSection id="data" title="Data" icon={Database}>
      <DataFigures figures={summary.figures} />
      <p className="settings-row__text">{summary.activityLine}</p>
      <div className="data-actions">
        <ExportBackupButton />
        {summary.showDemoControls && (
          <>
            <Button variant="secondary" onClick={reportingFailure(resetDemo)}>
              Reset demo
            </Button>
            <Button variant="secondary" onClick={reportingFailure(exitDemo)}>
              Exit sample data
            </Button>
          </>
        )}
      </div>
      {summary.canClearReal && summary.clearText !== null && <ClearRealInventory text={summary.clearText} />}
    </SettingsSection>
  );
}
