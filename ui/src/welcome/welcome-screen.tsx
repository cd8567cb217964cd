// The screen that fills the window while the workspace has no listings: one column that shows
// the way in, then the running import, then its result; the safety note opens over it.
import { useState } from "react";
import type { CompleteImport } from "../imports/import-action";
import { useApp } from "../state/app-store";
import { useUI } from "../state/ui-state";
import { ImportProgressCard } from "./import-progress-card";
import { ImportResultCard } from "./import-result-card";
import { SafetyNote } from "./safety-note";
import { exploreDemo, importOnWelcome } from "./welcome-import";
import { WelcomeIntro } from "./welcome-intro";
import "./welcome.css";

export function WelcomeScreen() {
  const [result, setResult] = useState<CompleteImport | null>(null);
  const importing = useUI((ui) => ui.importProgress.active);
  const version = useApp((app) => app.version);

  const viewListings = () => {
    const ui = useUI.getState();
    ui.setRoute("inventory");
    setResult(null);
    ui.clearImportProgress();
  };

  let column;
  if (importing) {
    column = <ImportProgressCard />;
  } else if (result) {
    column = <ImportResultCard result={result} onViewListings={viewListings} onTryDemo={() => void exploreDemo()} />;
  } else {
    column = <WelcomeIntro onFile={(file) => void importOnWelcome(file, setResult)} />;
  }

  return (
    <div className="welcome">
      <main className="welcome__column">{column}</main>
      <footer className="welcome__footer">
        Ozlyn · v<span data-testid="app-version">{version}</span> · eBay listing manager
      </footer>
      <SafetyNote />
    </div>
  );
}
