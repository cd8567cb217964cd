// The welcome screen's way back to earlier imports: each opens the Imports screen.
import { FileSpreadsheet } from "lucide-react";
import { shortDate } from "../kit/time-texts";
import { useUI } from "../state/ui-state";
import { useRecentImports } from "./use-recent-imports";
import "./recent-imports.css";

const HEADING_ID = "welcome-recent-imports";

export function RecentImports() {
  const recent = useRecentImports();
  if (recent.length === 0) return null;
  const openImports = () => useUI.getState().setRoute("imports");
  return (
    <section className="welcome-recent" aria-labelledby={HEADING_ID}>
      <h2 id={HEADING_ID} className="welcome-recent__caption">
        Recent imports
      </h2>
      <ul className="welcome-recent__list">
        {recent.map((record) => (
          <li key={record.id}>
            <button type="button" className="welcome-recent__item" onClick={openImports}>
              <FileSpreadsheet size={14} aria-hidden="true" />
              <span className="welcome-recent__name">{record.fileName}</span>
              <span className="welcome-recent__line tabular">
                {record.countText} · {shortDate(record.createdAt)}
              </span>
            </button>
          </li>
        ))}
      </ul>
    </section>
  );
}
