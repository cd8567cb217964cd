// The review before preparing: the header, the preflight, the callouts for what stays behind,
// the last report's refusals, one card per staged listing, and the Prepare bar.
import { clearExclusions } from "../api/store";
import type { ExportReview } from "../api/store-views";
import { Button } from "../kit/button";
import { PageContainer, PageHeader } from "../kit/page";
import { toast } from "../kit/toasts";
import { Callout } from "./callout";
import { PrepareBar, type PrepareBarProps } from "./prepare-bar";
import { PreflightPanel } from "./preflight-panel";
import type { ReviewCardData } from "./review-card";
import { ReviewCards } from "./review-cards";
import { ResultRows } from "./result-rows";
import type { WindowedLoader } from "./windowed-loader";

export interface ReviewViewProps extends Omit<PrepareBarProps, "view"> {
  loader: WindowedLoader<ExportReview, ReviewCardData>;
  view: ExportReview;
  scroller: HTMLDivElement | null;
}

export function ReviewView({ loader, view, scroller, ...bar }: ReviewViewProps) {
  const reinclude = view.hasExclusions && (
    <Button onClick={() => void clearExclusions().catch(toast.error)}>Re-include excluded</Button>
  );
  return (
    <PageContainer>
      <PageHeader title="Review & prepare eBay update" description={view.description} actions={reinclude || undefined} />
      <div className="review">
        <PreflightPanel readiness={view.readiness} />
        {view.heldTitle && (
          <Callout variant="warning" title={view.heldTitle}>
            Early Access creates the official Seller Hub price and quantity file. Title, condition, photo, shipping, SKU,
            and item-specific edits remain staged in Ozlyn and are not placed in that file.
          </Callout>
        )}
        {view.excludedTitle && (
          <Callout variant="warning" title={view.excludedTitle}>
            Excluded listings will not be included in the update file.
          </Callout>
        )}
        <ResultRows />
        <ReviewCards loader={loader} scroller={scroller} />
      </div>
      <PrepareBar view={view} {...bar} />
    </PageContainer>
  );
}
