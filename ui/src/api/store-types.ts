// The shapes the store service answers with (docs/bridge-api.md). Records the interface only
// shows are typed as far as it reads them.

export type Cancelled = { kind: "cancelled" };
export type SavedFile = { fileName: string; path: string | null };

export type Settings = {
  theme?: string;
  currency?: string;
  defaultCondition?: string;
  browserMode?: boolean;
  explicitMarketing?: boolean;
};

export type ResultCounts = { total: number; success: number; warning: number; attention: number; rejected: number };

export type UnreadableInventory = { reason: string; keptUnder: string };

export type StoreStatus = {
  ready: boolean;
  loading: boolean;
  repo: "sqlite" | "memory" | "none";
  // Why this session's work will not be saved (the database could not be opened or read).
  unsavedReason: string | null;
  // A stored inventory the host could not read at start: why, and the database key keeping it.
  unreadableInventory: UnreadableInventory | null;
  workspace: "real" | "demo";
  isDesktop: boolean;
  listings: number;
  changes: number;
  imports: number;
  history: number;
  bulkOps: number;
  revisions: number;
  excluded: number;
  lastRevisionId: string | null;
  lastResultSummary: ResultCounts | null;
  settings: Settings;
};

export type MappingProposal = {
  mapping: Record<string, unknown>;
  confidence: number;
  autoMapped: boolean;
  detail: { matched: string[]; unmatched: string[]; itemSpecsDetected: number };
};

export type ImportDraftBody = {
  draftId: string;
  fileName: string;
  columns: string[];
  rowCount: number;
  sampleRows: string[][];
  proposal: MappingProposal;
};

export type ImportDraft = { kind: "draft" } & ImportDraftBody;

export type ImportOutcome =
  | { kind: "complete"; fileName: string; listings: number; columns: number; warnings: string[]; skipped: number }
  | ({ kind: "needsMapping" } & ImportDraftBody)
  | { kind: "error"; fileName: string; error: string };

export type CommittedImport = { importId: string; imported: number; skipped: number; columns: number; warnings: string[] };

export type ResultReportOutcome = {
  kind: "complete";
  fileName: string;
  unreferenced: number;
  settledChanges: number;
  nothingSent: number;
  ambiguousLabels: string[];
} & ResultCounts;

export type RevisionFormat = { id: string; label: string; fileExtension: string };

export type PreparedRevision = {
  revisionId: string;
  createdAt: string;
  format: string;
  formatLabel: string;
  fileName: string;
  listingCount: number;
  changeCount: number;
  headline: string;
  fileLine: string;
  previewLines: string[];
  previewTruncated: boolean;
  hasBlockingErrors: boolean;
  excludedCount: number;
  excludedText: string | null;
};

export type BackupEntry = { name: string; createdAt: string; size: number; sizeText: string };

export type StoreChanged = { version: number; slices: string[] };
export type ImportProgress = { active: boolean; fileName: string; stage: "parsing" | "mapping" | "committing"; error?: string };
