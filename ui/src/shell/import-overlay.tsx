// While an import runs: covers the window and says which file is read and at what stage.
import { Spinner } from "../kit/spinner";
import { useUI } from "../state/ui-state";
import "./import-overlay.css";

export function stageWord(stage: string): string {
  return stage.charAt(0).toUpperCase() + stage.slice(1);
}

export function ImportOverlay() {
  const progress = useUI((s) => s.importProgress);
  if (!progress.active) return null;
  return (
    <div className="import-overlay" role="status" aria-live="polite">
      <div className="import-overlay__card">
        <Spinner size={20} />
        <p className="import-overlay__file">Importing {progress.fileName}…</p>
        <p className="import-overlay__stage">{stageWord(progress.stage)}</p>
      </div>
    </div>
  );
}
