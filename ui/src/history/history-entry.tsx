// One logged event: its kind's icon in the kind's colour, the title, the description when there
// is one, and how long ago it happened.
import type { HistoryView } from "../api/store-views";
import { relativeTime } from "../kit/time-texts";
import { kindIcon } from "./kind-icons";

export type HistoryEntry = HistoryView["groups"][number]["entries"][number];

export function HistoryEntryRow({ entry, now }: { entry: HistoryEntry; now: Date }) {
  const Icon = kindIcon(entry.kind);
  return (
    <li className="history-entry panel-list__row">
      <span className={`history-entry__icon history-entry__icon--${entry.tone}`} title={entry.kindLabel}>
        <Icon size={14} aria-label={entry.kindLabel} />
      </span>
      <div className="history-entry__texts">
        <span className="history-entry__title">{entry.title}</span>
        {entry.description && <span className="history-entry__description">{entry.description}</span>}
      </div>
      <time className="history-entry__time tabular" dateTime={entry.createdAt}>
        {relativeTime(entry.createdAt, now)}
      </time>
    </li>
  );
}
