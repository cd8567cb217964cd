// The Export route: the review of what can go to eBay, and once prepared, the update file with
// the ways to save it, upload it and read eBay's result report back. What it holds lives only
// while the screen is shown.
import { useState } from "react";
import { generateRevisionFile } from "../api/store";
import { exportReview, exportReviewCards, type ExportReview } from "../api/store-views";
import type { PreparedRevision } from "../api/store-types";
import { PageContainer, PageHeader } from "../kit/page";
import { toast } from "../kit/toasts";
import { errorWording } from "../kit/wording";
import { copyRevision, openSellerHub, readResultReport, revealRevision, sanitizedName, saveRevision } from "./export-actions";
import { ExportEmpty } from "./export-empty";
import { PreparedView } from "./prepared-view";
import type { ReviewCardData } from "./review-card";
import { ReviewView } from "./review-view";
import { useWindowedView } from "./use-windowed-view";
import type { WindowedSource } from "./windowed-loader";
import "./export-screen.css";

const SLICES = ["listings", "changes", "exclusions", "revisions", "results"] as const;

const REVIEW: WindowedSource<ExportReview, ReviewCardData> = {
  ask: (from, to) => exportReview({ from, to }),
  page: async (from, to) => (await exportReviewCards({ from, to })).cards,
  itemsOf: (view) => view.cards,
  countOf: (view) => view.cardCount,
};

type Prepared = { revision: PreparedRevision; fileName: string; savedPath: string | null };

export function ExportScreen() {
  const loader = useWindowedView(REVIEW, SLICES);
  // State, not a ref: the card list needs the element once it exists, and is drawn first.
  const [scroller, setScroller] = useState<HTMLDivElement | null>(null);
  const [format, setFormat] = useState<string | null>(null);
  const [prepared, setPrepared] = useState<Prepared | null>(null);
  const [busy, setBusy] = useState(false);

  const view = loader.head;
  if (view === null) {
    if (loader.error === null) return null;
    return (
      <PageContainer>
        <PageHeader title="Export" />
        <p className="export-screen__failure" role="alert">
          {errorWording(loader.error)}
        </p>
      </PageContainer>
    );
  }

  const whileBusy = async (work: () => Promise<void>) => {
    setBusy(true);
    try {
      await work();
    } finally {
      setBusy(false);
    }
  };
  const chosenFormat = format ?? view.defaultFormat;
  const prepare = () =>
    whileBusy(async () => {
      try {
        const revision = await generateRevisionFile(chosenFormat);
        setPrepared({ revision, fileName: revision.fileName, savedPath: null });
      } catch (error) {
        toast.error(error);
      }
    });

  let body;
  if (prepared) {
    const { revision } = prepared;
    const sanitize = async () => {
      const fileName = await sanitizedName(prepared.fileName, revision.fileName);
      setPrepared((now) => now && { ...now, fileName });
      return fileName;
    };
    body = (
      <PreparedView
        revision={revision}
        fileName={prepared.fileName}
        onFileName={(fileName) => setPrepared({ ...prepared, fileName })}
        onFileNameBlur={() => void sanitize()}
        savedPath={prepared.savedPath}
        busy={busy}
        hasLastRevision={view.lastRevision !== null}
        onSave={async () => {
          const savedPath = await saveRevision(revision.revisionId, await sanitize());
          if (savedPath !== null) setPrepared((now) => now && { ...now, savedPath });
        }}
        onCopy={() => void copyRevision(revision.revisionId)}
        onOpenSellerHub={() => void openSellerHub()}
        onReveal={() => void revealRevision(prepared.savedPath)}
        onImportResult={() => void whileBusy(async () => void (await readResultReport()))}
        onBack={() => setPrepared(null)}
      />
    );
  } else if (!view.hasChanges) {
    body = (
      <PageContainer>
        <ExportEmpty />
      </PageContainer>
    );
  } else {
    body = (
      <ReviewView
        loader={loader}
        view={view}
        scroller={scroller}
        format={chosenFormat}
        onFormat={setFormat}
        busy={busy}
        onPrepare={() => void prepare()}
      />
    );
  }
  return (
    <div ref={setScroller} className="export-screen">
      {body}
    </div>
  );
}
