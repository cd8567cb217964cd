// The welcome column at rest: the head, the drop zone, the two ways in and the recent imports.
import type { ImportFile } from "../api/store";
import { DropZone } from "../imports/drop-zone";
import { Button } from "../kit/button";
import { RecentImports } from "./recent-imports";
import { WelcomeHero } from "./welcome-hero";
import { exploreDemo } from "./welcome-import";
import "./welcome.css";

const FILE_INPUT_ID = "welcome-import-file";

export function WelcomeIntro({ onFile }: { onFile(file: ImportFile): void }) {
  const chooseFile = () => document.getElementById(FILE_INPUT_ID)?.click();
  return (
    <>
      <WelcomeHero />
      <DropZone inputId={FILE_INPUT_ID} onFile={onFile} />
      <div className="welcome__actions">
        <Button variant="primary" size="lg" onClick={chooseFile}>
          Import listings
        </Button>
        <Button variant="ghost" size="lg" onClick={() => void exploreDemo()}>
          Explore demo
        </Button>
      </div>
      <p className="welcome__hint">Supports Seller Hub CSV and XLSX exports.</p>
      <RecentImports />
    </>
  );
}
