// The store service ("plugin:store|…"): the application store's actions and view queries, typed
// once for every screen. Shapes and rules: docs/bridge-api.md. The store's own events are in
// store-events.ts.
import { invoke } from "./bridge";
import type {
  BackupEntry,
  Cancelled,
  CommittedImport,
  ImportDraft,
  ImportOutcome,
  PreparedRevision,
  ResultReportOutcome,
  RevisionFormat,
  SavedFile,
  Settings,
  StoreStatus,
} from "./store-types";

function store<T>(command: string, args?: Record<string, unknown>): Promise<T> {
  return invoke<T>(`plugin:store|${command}`, args);
}

// A file the page holds (dropped or chosen in the page) goes as the raw body; without one the
// host asks the user in its own dialog.
function storeWithFile<T>(command: string, file?: { name: string; bytes: Uint8Array }): Promise<T> {
  if (!file) return invoke<T>(`plugin:store|${command}`, new Uint8Array(0));
  return invoke<T>(`plugin:store|${command}`, file.bytes, {
    headers: { "Ozlyn-File-Name": encodeURIComponent(file.name) },
  });
}

type Ok = { ok: true };

// ---- Shell ------------------------------------------------------------------------------------

export const storeStatus = () => store<StoreStatus>("storeStatus");
export const enterDemo = () => store<Ok>("enterDemo");
export const exitDemo = () => store<Ok>("exitDemo");
export const resetDemo = () => store<Ok>("resetDemo");
export const clearRealWorkspace = () => store<Ok>("clearRealWorkspace");
// Starts an empty inventory in place of one that could not be read; its value stays in the database.
export const clearUnreadableInventory = () => store<Ok>("clearUnreadableInventory");
export const setSettings = (settings: Partial<Settings>) => store<Ok>("setSettings", { settings });

// ---- Imports ----------------------------------------------------------------------------------

export type ImportFile = { name: string; bytes: Uint8Array };

export const importWithProgress = (file?: ImportFile) =>
  storeWithFile<ImportOutcome | Cancelled>("importWithProgress", file);
export const importFile = (file?: ImportFile) => storeWithFile<ImportDraft | Cancelled>("importFile", file);
export const commitImport = (draftId: string, mapping: Record<string, unknown>) =>
  store<CommittedImport>("commitImport", { draftId, mapping });
export const closeImportDraft = (draftId: string) => store<Ok>("closeImportDraft", { draftId });
export const importResultFile = (file?: ImportFile) =>
  storeWithFile<ResultReportOutcome | Cancelled>("importResultFile", file);

// ---- Editing ----------------------------------------------------------------------------------

export const setManualField = (listingId: string, fieldPath: string, value: unknown) =>
  store<{ staged: boolean }>("setManualField", { listingId, fieldPath, value });
// Text as a person typed it: the store reads it for the field ("1.005" stages the price "1.01",
// "2.5" the quantity 2) or refuses it, so every editor stages what the others would. A refusal
// carries the field rules' message; a price cut through a decimal comma by more than 90 % is
// staged only when `confirmCut` is set, and otherwise comes back as the question's two prices.
export type PriceCut = { before: string; after: string };
export type TypedStaging = { staged: boolean; refusal: string | null; cutToConfirm: PriceCut | null };
export const setTypedField = (listingId: string, fieldPath: string, text: string, confirmCut = false) =>
  store<TypedStaging>("setManualField", { listingId, fieldPath, text, ...(confirmCut ? { confirmCut } : {}) });
// A typed photo address, added to the listing's photos by the store's rule; what the editor
// says when it is not added is the "error" or "info" text.
export type PhotoAdded = { staged: boolean; error: string | null; info: string | null };
export const addPhoto = (listingId: string, text: string) => store<PhotoAdded>("addPhoto", { listingId, text });
export const revertField = (listingId: string, fieldPath: string) =>
  store<Ok>("revertField", { listingId, fieldPath });
export const undoChange = (changeId: string) => store<Ok>("undoChange", { changeId });
export const undoListing = (listingId: string) => store<Ok>("undoListing", { listingId });
export const undoBulkOp = (bulkOpId: string) => store<Ok>("undoBulkOp", { bulkOpId });
export const undoLast = () => store<Ok>("undoLast");
export const clearChanges = () => store<Ok>("clearChanges");
export const clearHistory = () => store<Ok>("clearHistory");

// ---- Export -----------------------------------------------------------------------------------

export const revisionFormats = () => store<RevisionFormat[]>("revisionFormats");
export const toggleExcluded = (listingId: string) => store<Ok>("toggleExcluded", { listingId });
export const clearExclusions = () => store<Ok>("clearExclusions");
export const generateRevisionFile = (formatId?: string) =>
  store<PreparedRevision>("generateRevisionFile", { formatId });
export const revisionText = (revisionId: string) =>
  store<{ fileName: string; content: string }>("revisionText", { revisionId });
export const sanitizeRevisionFileName = (typedName: string, proposedName: string) =>
  store<string>("sanitizeRevisionFileName", { typedName, proposedName });
export const saveRevisionFile = (revisionId: string, fileName: string) =>
  store<SavedFile>("saveRevisionFile", { revisionId, fileName });

// ---- Data safety ------------------------------------------------------------------------------

export const listBackups = () => store<BackupEntry[]>("listBackups");
export const writeBackupNow = () => store<BackupEntry>("writeBackupNow");
export const restoreFromBackup = (name: string, label: string) =>
  store<Ok>("restoreFromBackup", { name, label });
export const exportBackup = () => store<SavedFile>("exportBackup");
export const exportSupportBundle = () => store<SavedFile>("exportSupportBundle");
