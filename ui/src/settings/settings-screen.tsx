// The Settings route: the theme and column layout, an overview of the stored data with its
// export and clearing, and the data-safety panel.
import { dataSummary } from "../api/store-views";
import { PageContainer, PageHeader } from "../kit/page";
import { errorWording } from "../kit/wording";
import { useStoreQuery } from "../state/use-store-query";
import { AppearanceSection } from "./appearance-section";
import { DataSafetyPanel } from "./data-safety-panel";
import { DataSection } from "./data-section";
import { useScrollToRequestedSection } from "./open-settings-at";
import "./settings-screen.css";

const SLICES = ["listings", "changes", "imports", "revisions", "history", "settings"] as const;

export function SettingsScreen() {
  const summary = useStoreQuery(dataSummary, SLICES, []);
  useScrollToRequestedSection(summary.kind === "ready");
  return (
    <PageContainer>
      <div className="settings-screen">
        <PageHeader title="Settings" description="Your inventory stays on this computer; nothing here is sent anywhere." />
        <AppearanceSection />
        {summary.kind === "failed" && (
          <p className="settings-screen__failure" role="alert">
            {errorWording(summary.error)}
          </p>
        )}
        {summary.kind === "ready" && (
          <>
            <DataSection summary={summary.value} />
            <DataSafetyPanel backupsAvailable={summary.value.backupsAvailable} />
          </>
        )}
      </div>
    </PageContainer>
  );
}
