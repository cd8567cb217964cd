// The tab row: the current tab underlined, the photo count and each tab's pending changes.
// Arrow keys, Home and End move between tabs, as a tab list does.
import { useRef, type KeyboardEvent } from "react";
import type { ListingDetail } from "../api/store-views";
import { Badge } from "../kit/badge";
import { panelId, pendingHover, pendingInTab, tabId, TABS, type TabId } from "./editor-tabs";

type TabRowProps = { detail: ListingDetail; current: TabId; onSelect(tab: TabId): void };

const STEPS: Record<string, (at: number) => number> = {
  ArrowRight: (at) => (at + 1) % TABS.length,
  ArrowLeft: (at) => (at - 1 + TABS.length) % TABS.length,
  Home: () => 0,
  End: () => TABS.length - 1,
};

export function EditorTabRow({ detail, current, onSelect }: TabRowProps) {
  const row = useRef<HTMLDivElement>(null);
  function move(event: KeyboardEvent) {
    const step = STEPS[event.key];
    if (!step) return;
    event.preventDefault();
    const next = TABS[step(TABS.findIndex((tab) => tab.id === current))].id;
    onSelect(next);
    row.current?.querySelector<HTMLElement>(`#${tabId(next)}`)?.focus();
  }
  return (
    <div ref={row} className="detail-tabs" role="tablist" aria-label="Listing editor tabs" onKeyDown={move}>
      {TABS.map(({ id, label }) => {
        const selected = id === current;
        const pending = pendingInTab(detail, id);
        return (
          <button
            key={id}
            id={tabId(id)}
            type="button"
            role="tab"
            className="detail-tabs__tab"
            aria-selected={selected}
            aria-controls={panelId}
            tabIndex={selected ? 0 : -1}
            onClick={() => onSelect(id)}
          >
            {label}
            {/* The spaces keep the counts apart in the tab's spoken name; flex layout drops them. */}
            {id === "photos" && detail.photoCount > 0 && (
              <>
                {" "}
                <Badge variant="neutral">{detail.photoCount}</Badge>
              </>
            )}
            {pending > 0 && (
              <>
                {" "}
                <span className="detail-tabs__pending tabular" title={pendingHover(pending)}>
                  {pending}
                </span>
              </>
            )}
          </button>
        );
      })}
    </div>
  );
}
