// The Imports route: every import of the current workspace with its receipt, newest first,
// and the button that starts a new one through the confirmation dialog.
import { imports } from "../api/store-views";
import { PageContainer, PageHeader } from "../kit/page";
import { errorWording } from "../kit/wording";
import { useStoreQuery } from "../state/use-store-query";
import { ImportFileButton } from "./import-file-button";
import { ImportRecordCard } from "./import-record-card";
import { ImportsEmpty } from "./imports-empty";
import { useImportFile } from "./use-import-file";
import "./imports-screen.css";

const SLICES = ["imports"] as const;

export function ImportsScreen() {
  const shown = useStoreQuery(imports, SLICES, []);
  const { busy, run } = useImportFile();
  const action = <ImportFileButton busy={busy} onRun={() => void run()} />;

  if (shown.kind === "loading") return null;
  if (shown.kind === "failed") {
    return (
      <PageContainer>
        <PageHeader title="Imports" actions={action} />
        <p className="imports-screen__failure" role="alert">
          {errorWording(shown.error)}
        </p>
      </PageContainer>
    );
  }
  const view = shown.value;
  if (view.count === 0) {
    return (
      <PageContainer>
        <ImportsEmpty isSample={view.isSample} action={action} />
      </PageContainer>
    );
  }
  return (
    <PageContainer>
      <PageHeader title="Imports" description={view.subtitle} actions={action} />
      <div className="imports-screen__records">
        {view.records.map((record) => (
          <ImportRecordCard key={record.id} record={record} />
        ))}
      </div>
    </PageContainer>
  );
}
