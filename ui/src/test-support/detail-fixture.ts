// Test support: a complete listing detail as the store answers it, with one field per
// Essentials path; a test names only what it is about.
import type { DetailField, ListingDetail } from "../api/store-views";

const PATHS = [
  "price",
  "quantity",
  "title",
  "condition",
  "sku",
  "device.model",
  "device.storage",
  "device.color",
  "device.carrier",
  "device.batteryHealth",
  "device.unlocked",
  "device.cosmeticNotes",
  "device.functionalNotes",
  "shippingService",
  "shippingCost",
  "handlingTime",
  "description",
];

const VALUES: Record<string, unknown> = {
  price: "249.00",
  quantity: 2,
  title: "Apple iPhone 12 64GB Blue",
  condition: "Good",
  sku: "",
  "device.model": "iPhone 12",
  "device.unlocked": true,
  shippingService: "USPS Ground Advantage",
  shippingCost: "0.00",
  handlingTime: 1,
};

export function detailField(path: string, fields: Partial<DetailField> = {}): DetailField {
  const value = VALUES[path] ?? "";
  return {
    path,
    value,
    importedValue: value,
    changed: false,
    inError: false,
    warning: false,
    importedText: value === "" ? "Not set" : String(value),
    currentText: value === "" ? "Not set" : String(value),
    ...fields,
  };
}

export function listingDetail(fields: Partial<ListingDetail> = {}, changedFields: DetailField[] = []): ListingDetail {
  const byPath = new Map(changedFields.map((field) => [field.path, field]));
  return {
    listingId: "l1",
    imported: {},
    effective: {},
    changes: [],
    issues: [],
    title: "Apple iPhone 12 64GB Blue",
    itemId: "125512345678",
    sku: "",
    priceText: "$249.00",
    statusText: "Active",
    thumbnail: null,
    dirty: false,
    pendingCount: 0,
    errorCount: 0,
    warningCount: 0,
    pendingBadge: null,
    issueBadge: null,
    issueTone: null,
    footerText: "No pending changes",
    revertAllTooltip: "Revert all changes (0 changes)",
    tabCounts: { essentials: 0, photos: 0, itemSpecifics: 0 },
    fields: PATHS.map((path) => byPath.get(path) ?? detailField(path)),
    showDeviceSection: true,
    photos: [],
    photoCount: 0,
    canAddPhoto: true,
    itemSpecifics: [],
    rawColumns: [],
    link: "https://www.ebay.com/itm/125512345678",
    ...fields,
  };
}
