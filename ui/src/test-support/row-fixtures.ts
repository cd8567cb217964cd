// Rows and query answers for the inventory's tests, built from a few named values.
import type { InventoryResult, InventoryRow, RowValues } from "../api/store-inventory";

export function rowValues(fields: Partial<RowValues> = {}): RowValues {
  return {
    title: "Listing",
    itemId: "110000000001",
    sku: "",
    price: "10.00",
    priceText: "$10.00",
    quantity: 1,
    currency: "USD",
    condition: "Used",
    categoryName: "",
    status: "active",
    localStatus: "ok",
    createdAt: "2026-01-01T00:00:00Z",
    ...fields,
  };
}

export function inventoryRow(id: string, fields: Partial<InventoryRow> = {}, effective: Partial<RowValues> = {}): InventoryRow {
  return {
    id,
    imported: rowValues({ title: `Listing ${id}` }),
    effective: rowValues({ title: `Listing ${id}`, ...effective }),
    image: null,
    specSummary: "No specs",
    photoCount: 0,
    isDirty: false,
    changeCount: 0,
    changedFields: [],
    priceChanged: false,
    quantityChanged: false,
    issues: [],
    errorCount: 0,
    warningCount: 0,
    ...fields,
  };
}

// Rows "r0" … of a query holding `count` rows; `tag` marks which answer a row came from.
export const numberedRows = (from: number, to: number, tag = "") =>
  Array.from({ length: Math.max(0, to - from) }, (_, i) => inventoryRow(`r${from + i}`, {}, { title: `${tag}${from + i}` }));

export function inventoryResult(count: number, rows: InventoryRow[], fields: Partial<InventoryResult> = {}): InventoryResult {
  return {
    count,
    total: count,
    totals: { inventoryValue: 0, quantity: 0, inventoryValueText: "$0.00" },
    status: { active: 0, pending: 0, needAttention: 0, value: 0, valueText: "$0" },
    facets: {
      statuses: {},
      localStatuses: {},
      conditions: {},
      categories: {},
      categoryValues: [],
      conditionValues: [],
    },
    hasWebImage: false,
    rows,
    ...fields,
  };
}
