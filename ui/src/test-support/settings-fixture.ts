// The store's data summary as the Settings screen receives it: a real workspace with listings.
import type { DataSummary } from "../api/store-views";

export function dataSummaryFixture(fields: Partial<DataSummary> = {}): DataSummary {
  return {
    workspace: "real",
    isSample: false,
    repo: "sqlite",
    saved: true,
    figures: { listings: 12480, changes: 3, imports: 2, revisions: 1 },
    historyCount: 7,
    activityLine: "7 activity events in this workspace · saved in the system database.",
    showDemoControls: false,
    canClearReal: true,
    clearText: "Deletes all 12480 listings, changes, imports, history, and revision records from this device.",
    backupsAvailable: true,
    schemaVersion: 3,
    settings: {},
    ...fields,
  };
}
