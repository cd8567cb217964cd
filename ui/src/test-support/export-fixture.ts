// The Export screen's views as the store answers them, built per test with only what differs.
import type { ExportReview, ResultRows } from "../api/store-views";
import type { PreparedRevision } from "../api/store-types";

type Card = ExportReview["cards"][number];

export function reviewCard(index: number, fields: Partial<Card> = {}): Card {
  const title = `Listing ${index}`;
  return {
    listingId: `ls_${index}`,
    title,
    itemId: `11${index}`,
    subtitle: `11${index} · 1 change`,
    changeCount: 1,
    excluded: false,
    toggleLabel: `Exclude ${title} from export`,
    changes: [{ id: `chg_${index}`, field: "price", label: "Price", beforeText: "$10.00", afterText: "$12.00", exportable: true }],
    pricePreview: "Price preview: $10.00 → $12.00",
    findings: [],
    ...fields,
  };
}

export function exportReviewView(fields: Partial<ExportReview> = {}, cards: Card[] = [reviewCard(1)]): ExportReview {
  return {
    workspace: "real",
    isSample: false,
    hasChanges: true,
    readyCount: cards.length,
    heldCount: 0,
    listingCount: cards.length,
    excludedCount: 0,
    hasExclusions: false,
    description: `${cards.length} price or quantity changes ready across ${cards.length} listings`,
    readiness: {
      status: "ready",
      checkedListings: cards.length,
      exportableListings: cards.length,
      exportableChanges: cards.length,
      findingCount: 0,
      findings: [],
      moreFindingsText: null,
      checkedText: `${cards.length} checked · ${cards.length} changes`,
      statusLine: `${cards.length} listings are ready for Seller Hub.`,
      badge: "Ready",
    },
    heldTitle: null,
    excludedTitle: null,
    prepareLabel: `Prepare eBay Update (${cards.length} changes)`,
    canPrepare: true,
    formats: [
      { id: "ebay-file-exchange", label: "eBay Seller Hub price & quantity CSV", extension: "csv" },
      { id: "ozlyn-json", label: "Ozlyn JSON (diagnostic)", extension: "json" },
    ],
    defaultFormat: "ebay-file-exchange",
    defaultFileName: "ozlyn-revision-2026-03-01.csv",
    cardCount: cards.length,
    from: 0,
    cards: cards.slice(0, 50),
    lastRevision: null,
    lastResult: null,
    ...fields,
  };
}

export function preparedRevision(fields: Partial<PreparedRevision> = {}): PreparedRevision {
  return {
    revisionId: "rev_1",
    createdAt: "2026-03-01T10:00:00.000Z",
    format: "ebay-file-exchange",
    formatLabel: "eBay Seller Hub price & quantity CSV",
    fileName: "ozlyn-revision-2026-03-01.csv",
    listingCount: 1,
    changeCount: 1,
    headline: "1 listing · 1 change · eBay Seller Hub price & quantity CSV",
    fileLine: "1 listing row · official Seller Hub price and quantity template",
    previewLines: ["#INFO,Version=1.0", "Action,ItemID,StartPrice", "Revise,111,12.00"],
    previewTruncated: false,
    hasBlockingErrors: false,
    excludedCount: 0,
    excludedText: null,
    ...fields,
  };
}

export function noResultRows(): ResultRows {
  return { fileName: null, importedAt: null, count: 0, rejectedCount: 0, attentionCount: 0, from: 0, rows: [] };
}
