// The welcome column while an import runs: what the import is doing now, and with which file.
import { LoaderCircle } from "lucide-react";
import type { ImportStage } from "../state/ui-state";
import { useUI } from "../state/ui-state";
import "./import-cards.css";

const STAGE_TEXTS: Record<ImportStage, { title: string; line: string }> = {
  parsing: { title: "Parsing file", line: "Reading your Seller Hub export…" },
  mapping: { title: "Detecting columns", line: "Detecting which columns map to which fields…" },
  committing: { title: "Importing listings", line: "Adding to your inventory…" },
};

export function ImportProgressCard() {
  const stage = useUI((ui) => ui.importProgress.stage);
  const fileName = useUI((ui) => ui.importProgress.fileName);
  const texts = STAGE_TEXTS[stage];
  return (
    <section className="welcome-card welcome-progress panel" aria-live="polite">
      <span className="welcome-progress__icon" aria-hidden="true">
        <LoaderCircle size={26} />
      </span>
      <h2 className="welcome-card__title">{texts.title}</h2>
      <p className="welcome-card__line">{texts.line}</p>
      <p className="welcome-card__file">{fileName}</p>
    </section>
  );
}
