// The inventory table's queries (docs/bridge-api.md, "The inventory"): one search or filter
// change is one queryInventory; scrolling asks for windows; select-all asks for the ids.
import { invoke } from "./bridge";

export type InventoryFilters = {
  statuses: string[];
  localStatuses: string[];
  conditions: string[];
  categories: string[];
  hasChanges: "any" | "yes" | "no";
  issues: "any" | "error" | "warning";
};

export type InventorySortKey =
  | "title"
  | "price"
  | "quantity"
  | "sku"
  | "itemId"
  | "condition"
  | "status"
  | "localStatus"
  | "createdAt";

export type InventoryQuery = {
  search?: string;
  filters?: Partial<InventoryFilters>;
  sort?: { key: InventorySortKey; direction: "asc" | "desc" };
};

export type ValidationIssue = {
  field: string;
  code: string;
  message: string;
  severity: "error" | "warning";
  suggestedFix?: unknown;
};

export type RowValues = {
  title: string;
  itemId: string;
  sku: string;
  price: string;
  priceText: string; // the money display: "Not set", or the en-US currency form
  quantity: number;
  currency: string;
  condition: string;
  categoryName: string;
  status: string;
  localStatus: string;
  createdAt: string;
};

export type InventoryRow = {
  id: string;
  imported: RowValues;
  effective: RowValues;
  image: string | null;
  specSummary: string;
  photoCount: number;
  isDirty: boolean;
  changeCount: number;
  changedFields: string[];
  priceChanged: boolean;
  quantityChanged: boolean;
  issues: ValidationIssue[];
  errorCount: number;
  warningCount: number;
};

type Counts = Record<string, number>;

export type InventoryResult = {
  count: number;
  total: number;
  totals: { inventoryValue: number; inventoryValueText: string; quantity: number };
  status: { active: number; pending: number; needAttention: number; value: number; valueText: string };
  facets: {
    statuses: Counts;
    localStatuses: Counts;
    conditions: Counts;
    categories: Counts;
    categoryValues: string[];
    conditionValues: string[];
  };
  hasWebImage: boolean;
  rows: InventoryRow[];
};

export type InventoryWindow = { from: number; to: number; count: number; rows: InventoryRow[] };

export const queryInventory = (query: InventoryQuery, firstRows = 50) =>
  invoke<InventoryResult>("plugin:store|queryInventory", { query, firstRows });

export const inventoryRows = (query: InventoryQuery, from: number, to: number) =>
  invoke<InventoryWindow>("plugin:store|inventoryRows", { query, from, to });

export const inventoryIds = (query: InventoryQuery) =>
  invoke<string[]>("plugin:store|inventoryIds", { query });

// Up to 200 of the longest distinct texts a column shows over the query's rows (auto-fit).
export const columnTexts = (query: InventoryQuery, key: string) =>
  invoke<string[]>("plugin:store|columnTexts", { query, key });
