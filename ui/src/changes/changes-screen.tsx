// The Changes route: every staged change grouped by listing, newest group first, with the bulk
// operations that can still be undone and the way to clear everything. The cards come from the
// store a window at a time, so 100,000 staged changes cost no more than a screenful.
import { useRef } from "react";
import { changeGroups, type ChangeGroups } from "../api/store-views";
import { PageContainer, PageHeader } from "../kit/page";
import { errorWording } from "../kit/wording";
import { useWindowLoader } from "../state/use-window-loader";
import type { WindowSource } from "../state/window-loader";
import { BulkOperations } from "./bulk-operations";
import type { ChangeGroup } from "./change-card";
import { ChangeList } from "./change-list";
import { ChangesEmpty } from "./changes-empty";
import { ClearAll } from "./clear-all";
import "../kit/panel-list.css";
import "./changes-screen.css";

const SLICES = ["listings", "changes", "bulkOps"] as const;
const TITLE = "Pending changes";

const GROUPS: WindowSource<ChangeGroups, ChangeGroup> = {
  ask: (from, to) => changeGroups({ from, to }),
  itemsOf: (view) => view.groups,
  countOf: (view) => view.listingCount,
};

export function ChangesScreen() {
  const scroller = useRef<HTMLDivElement>(null);
  const groups = useWindowLoader(GROUPS, SLICES);
  const view = groups.view;

  let body;
  if (groups.state === "failed" && !view) {
    body = (
      <>
        <PageHeader title={TITLE} />
        <p className="changes-screen__failure" role="alert">
          {errorWording(groups.error)}
        </p>
      </>
    );
  } else if (!view) {
    body = null;
  } else if (view.changeCount === 0) {
    body = <ChangesEmpty />;
  } else {
    body = (
      <>
        <PageHeader title={TITLE} description={view.description} actions={<ClearAll text={view.clearAllText} />} />
        <BulkOperations operations={view.bulkOperations} />
        <section className="changes-section" aria-labelledby="listing-edits-heading">
          <h2 id="listing-edits-heading" className="changes-section__heading panel-list__heading">
            Listing edits
          </h2>
          <ChangeList
            scroller={scroller}
            count={groups.count}
            groupAt={groups.itemAt}
            ensureRange={groups.ensureRange}
          />
        </section>
      </>
    );
  }
  return (
    <div ref={scroller} className="changes-screen">
      <PageContainer>{body}</PageContainer>
    </div>
  );
}
