// The History route: the workspace's local log, newest first, grouped by day as the store grouped
// it (by local calendar date), with the way to clear it. The log keeps at most 200 entries, so
// the whole of it is drawn.
import { history } from "../api/store-views";
import { PageContainer, PageHeader } from "../kit/page";
import { errorWording } from "../kit/wording";
import { useStoreQuery } from "../state/use-store-query";
import { ClearHistory } from "./clear-history";
import { dayHeading } from "./day-heading";
import { HistoryEmpty } from "./history-empty";
import { HistoryEntryRow } from "./history-entry";
import { useNow } from "./use-now";
import "../kit/panel-list.css";
import "./history-screen.css";

const SLICES = ["history"] as const;
const TITLE = "History";
const DESCRIPTION = "A local log of every import, operation, and file you produce.";

export function HistoryScreen() {
  const shown = useStoreQuery(history, SLICES, []);
  const now = useNow();

  if (shown.kind === "loading") return null;
  if (shown.kind === "failed") {
    return (
      <PageContainer>
        <PageHeader title={TITLE} description={DESCRIPTION} />
        <p className="history-screen__failure" role="alert">
          {errorWording(shown.error)}
        </p>
      </PageContainer>
    );
  }
  const view = shown.value;
  return (
    <PageContainer>
      <PageHeader title={TITLE} description={DESCRIPTION} actions={view.canClear && <ClearHistory />} />
      {view.count === 0 ? (
        <HistoryEmpty />
      ) : (
        view.groups.map((group) => {
          const heading = dayHeading(group.date, group.firstCreatedAt, now);
          return (
            <section key={group.date ?? group.firstCreatedAt} className="history-day" aria-label={heading}>
              <h2 className="history-day__heading panel-list__heading">{heading}</h2>
              <ul className="history-day__entries panel-list">
                {group.entries.map((entry) => (
                  <HistoryEntryRow key={entry.id} entry={entry} now={now} />
                ))}
              </ul>
            </section>
          );
        })
      )}
    </PageContainer>
  );
}
