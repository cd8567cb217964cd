// The readiness check before preparing: its status in colour, the first findings, and for a
// finding that names a listing the way to its editor.
import { ChevronRight, CircleCheck, OctagonX, TriangleAlert } from "lucide-react";
import type { ReactNode } from "react";
import type { ExportReview } from "../api/store-views";
import { Badge, type BadgeVariant } from "../kit/badge";
import { useUI } from "../state/ui-state";

type Readiness = ExportReview["readiness"];
type Finding = Readiness["findings"][number];

const LOOK: Record<Readiness["status"], { tone: "danger" | "warning" | "success"; icon: ReactNode; badge: BadgeVariant }> = {
  blocked: { tone: "danger", icon: <OctagonX size={16} />, badge: "danger" },
  warning: { tone: "warning", icon: <TriangleAlert size={16} />, badge: "warning" },
  ready: { tone: "success", icon: <CircleCheck size={16} />, badge: "success" },
};

export function openListingEditor(listingId: string): void {
  const ui = useUI.getState();
  ui.setRoute("inventory");
  ui.openListing(listingId);
}

function FindingLine({ finding }: { finding: Finding }) {
  const dot = <span className={`preflight__dot preflight__dot--${finding.severity}`} aria-hidden="true" />;
  if (finding.listingId === null) {
    return (
      <li className="preflight__finding">
        {dot}
        <span className="preflight__message">{finding.message}</span>
      </li>
    );
  }
  const listingId = finding.listingId;
  return (
    <li>
      <button type="button" className="preflight__finding preflight__finding--link" onClick={() => openListingEditor(listingId)}>
        {dot}
        <span className="preflight__message">{finding.message}</span>
        <span className="preflight__fix">
          Fix <ChevronRight size={12} aria-hidden="true" />
        </span>
      </button>
    </li>
  );
}

export function PreflightPanel({ readiness }: { readiness: Readiness }) {
  const look = LOOK[readiness.status];
  return (
    <section className={`preflight preflight--${look.tone}`} aria-label="Preflight">
      <div className="preflight__head">
        <span className="preflight__tile" aria-hidden="true">
          {look.icon}
        </span>
        <div className="preflight__texts">
          <div className="preflight__title-row">
            <h2 className="preflight__title">Preflight</h2>
            <span className="preflight__checked tabular">{readiness.checkedText}</span>
          </div>
          <p className="preflight__line">{readiness.statusLine}</p>
        </div>
        <Badge variant={look.badge}>{readiness.badge}</Badge>
      </div>
      {readiness.findings.length > 0 && (
        <ul className="preflight__findings">
          {readiness.findings.map((finding, index) => (
            <FindingLine key={index} finding={finding} />
          ))}
          {readiness.moreFindingsText && <li className="preflight__more">{readiness.moreFindingsText}</li>}
        </ul>
      )}
    </section>
  );
}
