// The screen views and the bulk dialog (docs/bridge-api.md, "Screen views" and "The bulk
// dialog"). Every view is read-only; texts marked display in the documentation are drawn as
// they are.
import { invoke } from "./bridge";
import type { ValidationIssue } from "./store-inventory";
import type { PreparedRevision, ResultCounts, Settings } from "./store-types";

type Tone = "success" | "warning" | "danger" | "neutral" | "accent" | "muted" | "faint" | "info" | "error";
type CardWindow = { from?: number; to?: number };
type JsonRecord = Record<string, unknown>;

const view = <T>(command: string, args?: Record<string, unknown>) => invoke<T>(`plugin:store|${command}`, args);

// ---- Listing drawer ---------------------------------------------------------------------------

export type DetailField = {
  path: string;
  value: unknown;
  importedValue: unknown;
  changed: boolean;
  inError: boolean;
  warning: boolean;
  importedText: string;
  currentText: string;
};

export type ListingDetail = {
  listingId: string;
  imported: JsonRecord;
  effective: JsonRecord;
  changes: JsonRecord[];
  issues: ValidationIssue[];
  title: string;
  itemId: string;
  sku: string;
  priceText: string;
  statusText: string;
  thumbnail: string | null;
  dirty: boolean;
  pendingCount: number;
  errorCount: number;
  warningCount: number;
  pendingBadge: string | null;
  issueBadge: string | null;
  issueTone: "danger" | "warning" | null;
  footerText: string;
  revertAllTooltip: string;
  tabCounts: { essentials: number; photos: number; itemSpecifics: number };
  fields: DetailField[];
  showDeviceSection: boolean;
  photos: string[];
  photoCount: number;
  canAddPhoto: boolean;
  itemSpecifics: { name: string; value: string; changed: boolean }[];
  rawColumns: { name: string; value: string }[];
  link: string | null;
};

export const listingDetail = (listingId: string) => view<ListingDetail | null>("listingDetail", { listingId });

// ---- Changes ----------------------------------------------------------------------------------

export type ChangeRow = {
  id: string;
  field: string;
  label: string;
  beforeText: string;
  afterText: string;
  differs: boolean;
  invalid: boolean;
  bulk: boolean;
  createdAt: string;
};

export type ChangeGroups = {
  workspace: "real" | "demo";
  isSample: boolean;
  changeCount: number;
  listingCount: number;
  description: string;
  clearAllText: string;
  bulkOperations: { id: string; label: string; listingCount: number; changeCount: number; text: string }[];
  from: number;
  groups: {
    listingId: string;
    itemId: string;
    title: string;
    summary: string;
    subtitle: string;
    thumbnail: string | null;
    changeCount: number;
    changes: ChangeRow[];
  }[];
};

export const changeGroups = (window: CardWindow = {}) => view<ChangeGroups>("changeGroups", window);

// ---- Export review ----------------------------------------------------------------------------

export type ExportReview = {
  workspace: "real" | "demo";
  isSample: boolean;
  hasChanges: boolean;
  readyCount: number;
  heldCount: number;
  listingCount: number;
  excludedCount: number;
  hasExclusions: boolean;
  description: string;
  readiness: {
    status: "ready" | "warning" | "blocked";
    checkedListings: number;
    exportableListings: number;
    exportableChanges: number;
    findingCount: number;
    findings: { severity: "error" | "warning"; code: string; message: string; listingId: string | null }[];
    moreFindingsText: string | null;
    checkedText: string;
    statusLine: string;
    badge: "Blocked" | "Review" | "Ready";
  };
  heldTitle: string | null;
  excludedTitle: string | null;
  prepareLabel: string;
  canPrepare: boolean;
  formats: { id: string; label: string; extension: string }[];
  defaultFormat: string;
  defaultFileName: string;
  cardCount: number;
  from: number;
  cards: {
    listingId: string;
    title: string;
    itemId: string;
    subtitle: string;
    changeCount: number;
    excluded: boolean;
    toggleLabel: string;
    changes: { id: string; field: string; label: string; beforeText: string; afterText: string; exportable: boolean }[];
    pricePreview: string | null;
    // The readiness findings that name this listing: why the file would leave it out, or what to look at.
    findings: { severity: "error" | "warning"; code: string; message: string; listingId: string | null }[];
  }[];
  lastRevision: PreparedRevision | null;
  lastResult: (ResultCounts & { text: string }) | null;
};

export const exportReview = (window: CardWindow = {}) => view<ExportReview>("exportReview", window);
// Only a window of the cards, for a list scrolled past its first one: it costs the window's
// listings, not a readiness pass over every staged listing.
export const exportReviewCards = (window: CardWindow) =>
  view<Pick<ExportReview, "cardCount" | "from" | "cards">>("exportReviewCards", window);

// ---- The last result report's refused and flagged rows ----------------------------------------

export type ResultRow = {
  listingId: string;
  itemId: string;
  sku: string;
  title: string;
  status: "rejected" | "attention";
  statusText: string;
  message: string | null;
};

export type ResultRows = {
  fileName: string | null;
  importedAt: string | null;
  count: number;
  rejectedCount: number;
  attentionCount: number;
  from: number;
  rows: ResultRow[];
};

export const resultReportRows = (window: CardWindow = {}) => view<ResultRows>("resultReportRows", window);

// ---- Imports, history, data summary -----------------------------------------------------------

export type ImportCard = {
  id: string;
  fileName: string;
  format: string;
  createdAt: string;
  status: string;
  workspace: string;
  formatBadge: string;
  totalRows: number;
  importedCount: number;
  alreadyHere: number;
  skipped: number;
  malformed: number;
  flagged: number;
  alreadyImported: boolean;
  detailText: string;
  badges: { text: string; tone: Tone }[];
  warnings: string[];
  moreWarningsText: string | null;
  columnCount: number;
  columns: string[];
  moreColumnsText: string | null;
  canOpenInventory: boolean;
  footerText: string;
  footerTone: Tone;
};

export type ImportsView = {
  workspace: "real" | "demo";
  isSample: boolean;
  count: number;
  subtitle: string;
  records: ImportCard[];
  recent: { id: string; fileName: string; importedCount: number; createdAt: string; countText: string }[];
};

export const imports = () => view<ImportsView>("imports");

export type HistoryView = {
  workspace: "real" | "demo";
  count: number;
  canClear: boolean;
  groups: {
    date: string | null;
    firstCreatedAt: string;
    entries: {
      id: string;
      kind: string;
      kindLabel: string;
      tone: Tone;
      title: string;
      description: string | null;
      createdAt: string;
      refCount: number;
    }[];
  }[];
};

export const history = () => view<HistoryView>("history");

export type DataSummary = {
  workspace: "real" | "demo";
  isSample: boolean;
  repo: "sqlite" | "memory" | "none";
  saved: boolean;
  figures: { listings: number; changes: number; imports: number; revisions: number };
  historyCount: number;
  activityLine: string;
  showDemoControls: boolean;
  canClearReal: boolean;
  clearText: string | null;
  backupsAvailable: boolean;
  schemaVersion: number;
  settings: Settings;
};

export const dataSummary = () => view<DataSummary>("dataSummary");

// ---- Bulk dialog ------------------------------------------------------------------------------

export type BulkKind = "price" | "quantity";
export type PriceMode = "set" | "add" | "subtract" | "increasePercent" | "decreasePercent" | "round99";
export type BulkControls = { priceMode: PriceMode; amount: string; percent: number | string; quantity: string };
export type BulkRequest = { kind: BulkKind; listingIds: string[]; controls?: Partial<BulkControls> };

type PriceStats = { min: string; max: string; average: string; count: number };

export type BulkPreview = {
  kind: BulkKind;
  heading: string;
  description: string;
  rowCount: number;
  rowsText: string;
  rows: {
    itemId: string;
    before: string;
    after: string | null;
    beforeText: string;
    afterText: string;
    afterTone: "danger" | "faint" | "accent";
    skipped: boolean;
    reason: string | null;
  }[];
  moreRowsText: string | null;
  changeCount: number;
  changeBadge: string | null;
  changeBadgeTone: "success" | "neutral";
  applyLabel: string;
  canApply: boolean;
  needsConfirmation: boolean;
  price: {
    current: PriceStats;
    result: PriceStats;
    affected: number;
    skipped: number;
    affectedPercent: number;
    affectedText: string;
    skippedText: string | null;
    averageFrom: string;
    averageTo: string;
    rangeText: string;
    rangeNote: string;
    inventoryBefore: string;
    inventoryAfter: string;
    inventoryDifference: string;
    inventoryBeforeText: string;
    inventoryAfterText: string;
    differenceText: string | null;
    differenceTone: "danger" | "success" | null;
  } | null;
  quantity: { commonQuantity: string | null; placeholder: string; commonText: string | null; entryValid: boolean } | null;
};

export type BulkApplyOutcome = {
  step: "invalidQuantity" | "nothingChanged" | "confirm" | "commit";
  message: string;
  tone: "error" | "info" | "warning" | "success";
  bulkOpId: string | null;
  closesDialog: boolean;
};

export type BulkPreset = { id: string; name: string; kind: string; payload: JsonRecord; createdAt: string; updatedAt: string };

export const previewBulkEdit = (request: BulkRequest) => view<BulkPreview>("previewBulkEdit", { request });
export const applyBulkEdit = (request: BulkRequest, confirmed: boolean) =>
  view<BulkApplyOutcome>("applyBulkEdit", { request, confirmed });
export const bulkPresets = (kind: BulkKind) => view<BulkPreset[]>("bulkPresets", { kind });
export const controlsFromPreset = (payload: JsonRecord, controls: Partial<BulkControls>) =>
  view<BulkControls>("controlsFromPreset", { payload, controls });
export const addTemplate = (name: string, bulkKind: BulkKind, controls: Partial<BulkControls>) =>
  view<{ id: string }>("addTemplate", { preset: { name, bulkKind, controls } });
export const deleteTemplate = (templateId: string) => view<{ deleted: boolean }>("deleteTemplate", { templateId });

// ---- Command palette --------------------------------------------------------------------------

export type PaletteListing = { id: string; title: string; itemId: string; sku: string };

// An empty query gives the first five listings in stored order; otherwise the first 20 whose
// title, item ID, SKU, device fields, category, brand or specifics summary contain the query.
export const paletteListings = (query: string) => view<PaletteListing[]>("paletteListings", { query });
