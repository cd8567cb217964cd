// The interface's own state: route, selection, search text, filters, dialogs, column
// preferences and import progress. Nothing here is saved in the inventory; only the column
// preferences outlive the run (in the web view's preferences store).
import { create } from "zustand";
import type { InventoryFilters, InventorySortKey } from "../api/store-inventory";
import type { MappingProposal } from "../api/store-types";
import {
  DEFAULT_COLUMNS,
  defaultColumnPrefs,
  isColumnKey,
  loadColumnPrefs,
  reorderColumns as reorderedColumns,
  saveColumnPrefs,
  type ColumnPrefs,
} from "./columns";
import { preferenceStore, type PreferenceStore } from "./preferences";
import { appendMissing, rangeBetween } from "./selection";

export type Route = "inventory" | "imports" | "changes" | "review" | "history" | "settings";
export type ViewMode = "table" | "grid";
export type BulkKind = "price" | "quantity";
export type ImportStage = "parsing" | "mapping" | "committing";

// The draft table stays in the host; the page keeps what the confirmation dialog shows.
export type ImportDraftView = {
  draftId: string;
  fileName: string;
  table: { columns: string[]; rowCount: number; sampleRows: string[][] };
  proposal: MappingProposal;
};

export type ImportProgressState = { active: boolean; fileName: string; stage: ImportStage; error: string | null };

export type UiFields = {
  route: Route;
  sidebarCollapsed: boolean;
  viewMode: ViewMode;
  search: string;
  filters: InventoryFilters;
  sort: { key: InventorySortKey; dir: "asc" | "desc" };
  activeListingId: string | null;
  selectedIds: string[];
  bulkOpen: { kind: BulkKind } | null;
  importDraft: ImportDraftView | null;
  commandOpen: boolean;
  shortcutsOpen: boolean;
  columnPrefs: ColumnPrefs;
  importProgress: ImportProgressState;
};

export type UiOperations = {
  setRoute(route: Route): void;
  toggleSidebar(): void;
  setViewMode(mode: ViewMode): void;
  setSearch(text: string): void;
  setFilters(filters: Partial<InventoryFilters>): void;
  resetFilters(): void;
  setSort(key: InventorySortKey, dir: "asc" | "desc"): void;
  openListing(id: string): void;
  closeListing(): void;
  setSelected(ids: readonly string[]): void;
  toggleSelect(id: string): void;
  selectRange(fromId: string, toId: string, orderedIds: readonly string[]): void;
  selectAllIds(ids: readonly string[]): void;
  clearSelection(): void;
  openBulk(kind: BulkKind): void;
  closeBulk(): void;
  openImportDraft(draft: ImportDraftView): void;
  closeImportDraft(): void;
  setCommandOpen(open: boolean): void;
  setShortcutsOpen(open: boolean): void;
  toggleColumn(key: string): void;
  setColumnWidth(key: string, width: number): void;
  reorderColumns(dragged: string, target: string): void;
  resetColumns(): void;
  setImportProgress(progress: Partial<ImportProgressState>): void;
  clearImportProgress(): void;
};

export type UiState = UiFields & UiOperations;

export const defaultFilters = (): InventoryFilters => ({
  statuses: [],
  localStatuses: [],
  conditions: [],
  categories: [],
  hasChanges: "any",
  issues: "any",
});

const idleImportProgress = (): ImportProgressState => ({
  active: false,
  fileName: "",
  stage: "parsing",
  error: null,
});

export function createUiState(preferences: PreferenceStore | undefined = preferenceStore()) {
  return create<UiState>()((set, get) => {
    const withColumns = (columnPrefs: ColumnPrefs) => {
      saveColumnPrefs(preferences, columnPrefs);
      set({ columnPrefs });
    };
    return {
      route: "inventory",
      sidebarCollapsed: false,
      viewMode: "table",
      search: "",
      filters: defaultFilters(),
      sort: { key: "createdAt", dir: "desc" },
      activeListingId: null,
      selectedIds: [],
      bulkOpen: null,
      importDraft: null,
      commandOpen: false,
      shortcutsOpen: false,
      columnPrefs: loadColumnPrefs(preferences),
      importProgress: idleImportProgress(),

      setRoute: (route) => set({ route, activeListingId: null, selectedIds: [] }),
      toggleSidebar: () => set({ sidebarCollapsed: !get().sidebarCollapsed }),
      setViewMode: (viewMode) => set({ viewMode }),
      setSearch: (search) => set({ search }),
      setFilters: (filters) => set({ filters: { ...get().filters, ...filters } }),
      resetFilters: () => set({ filters: defaultFilters() }),
      setSort: (key, dir) => set({ sort: { key, dir } }),
      openListing: (activeListingId) => set({ activeListingId }),
      closeListing: () => set({ activeListingId: null }),
      setSelected: (ids) => set({ selectedIds: appendMissing([], ids) }),
      toggleSelect: (id) => {
        const selected = get().selectedIds;
        set({ selectedIds: selected.includes(id) ? selected.filter((s) => s !== id) : [...selected, id] });
      },
      selectRange: (fromId, toId, orderedIds) => {
        const range = rangeBetween(fromId, toId, orderedIds);
        if (range) set({ selectedIds: appendMissing(get().selectedIds, range) });
      },
      selectAllIds: (ids) => set({ selectedIds: appendMissing(get().selectedIds, ids) }),
      clearSelection: () => set({ selectedIds: [] }),
      openBulk: (kind) => set({ bulkOpen: { kind } }),
      closeBulk: () => set({ bulkOpen: null }),
      openImportDraft: (importDraft) => set({ importDraft }),
      closeImportDraft: () => set({ importDraft: null }),
      setCommandOpen: (commandOpen) => set({ commandOpen }),
      setShortcutsOpen: (shortcutsOpen) => set({ shortcutsOpen }),
      toggleColumn: (key) => {
        if (!isColumnKey(key)) return;
        const prefs = get().columnPrefs;
        withColumns({ ...prefs, [key]: { ...prefs[key], visible: !prefs[key].visible } });
      },
      setColumnWidth: (key, width) => {
        if (!isColumnKey(key)) return;
        const prefs = get().columnPrefs;
        withColumns({ ...prefs, [key]: { ...prefs[key], width } });
      },
      reorderColumns: (dragged, target) => {
        const prefs = get().columnPrefs;
        const next = reorderedColumns(prefs, dragged, target);
        if (next !== prefs) withColumns(next);
      },
      resetColumns: () => withColumns(defaultColumnPrefs()),
      setImportProgress: (progress) => set({ importProgress: { ...get().importProgress, ...progress } }),
      clearImportProgress: () => set({ importProgress: idleImportProgress() }),
    };
  });
}

export const useUI = createUiState();
export { DEFAULT_COLUMNS, defaultColumnPrefs };
