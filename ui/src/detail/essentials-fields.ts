// The Essentials tab's field editors as data: label, field path, editor and marks, in the
// order and groups the tab draws them.

export const CONDITIONS = [
  "New",
  "New other (see details)",
  "Open box",
  "Certified Refurbished",
  "Excellent - Refurbished",
  "Very Good",
  "Good",
  "Acceptable",
  "For parts or not working",
] as const;

export const SHIPPING_SERVICES = [
  "USPS Ground Advantage",
  "USPS Priority Mail",
  "USPS Priority Mail Express",
  "UPS Ground",
  "FedEx Ground",
  "FedEx 2-Day",
  "USPS First Class",
  "Local Pickup",
] as const;

export type DraftKind = "line" | "multiLine" | "money" | "wholeNumber";

export type FieldEditor =
  | { kind: "draft"; draft: DraftKind; maxLength?: number; placeholder?: string; compact?: boolean; rows?: number }
  | { kind: "choice"; choices: readonly string[]; emptyShowsFirst?: boolean };

export type FieldLayout = {
  path: string;
  label: string;
  editor: FieldEditor;
  hint?: string;
  marks?: "error" | "warning";
};

const compactLine = (placeholder?: string): FieldEditor => ({ kind: "draft", draft: "line", compact: true, placeholder });

export const PRICE: FieldLayout = { path: "price", label: "Price", editor: { kind: "draft", draft: "money" }, marks: "error" };
export const QUANTITY: FieldLayout = {
  path: "quantity",
  label: "Quantity",
  editor: { kind: "draft", draft: "wholeNumber" },
  marks: "error",
};

export const TITLE: FieldLayout = {
  path: "title",
  label: "Title",
  editor: { kind: "draft", draft: "line", maxLength: 80 },
  hint: "Up to 80 characters",
  marks: "error",
};
export const CONDITION: FieldLayout = { path: "condition", label: "Condition", editor: { kind: "choice", choices: CONDITIONS } };
export const SKU: FieldLayout = {
  path: "sku",
  label: "SKU",
  editor: { kind: "draft", draft: "line", placeholder: "e.g. SKU-123" },
  hint: "Optional",
  marks: "warning",
};

export const DEVICE_FIELDS: readonly FieldLayout[] = [
  { path: "device.model", label: "Model", editor: compactLine() },
  { path: "device.storage", label: "Storage", editor: compactLine() },
  { path: "device.color", label: "Color", editor: compactLine() },
  { path: "device.carrier", label: "Carrier", editor: compactLine() },
  { path: "device.batteryHealth", label: "Battery health", editor: compactLine("e.g. 87%") },
];
export const UNLOCKED_PATH = "device.unlocked";
export const DEVICE_NOTES: readonly FieldLayout[] = [
  { path: "device.cosmeticNotes", label: "Cosmetic notes", editor: compactLine("Light scuffs on frame") },
  { path: "device.functionalNotes", label: "Functional notes", editor: compactLine("Battery replaced") },
];

export const SHIPPING_SERVICE: FieldLayout = {
  path: "shippingService",
  label: "Service",
  editor: { kind: "choice", choices: SHIPPING_SERVICES, emptyShowsFirst: true },
};
export const SHIPPING_COST: FieldLayout = { path: "shippingCost", label: "Cost", editor: { kind: "draft", draft: "money" } };
export const HANDLING_TIME: FieldLayout = {
  path: "handlingTime",
  label: "Handling time (days)",
  editor: { kind: "draft", draft: "wholeNumber" },
};
export const DESCRIPTION: FieldLayout = {
  path: "description",
  label: "Description",
  editor: { kind: "draft", draft: "multiLine", rows: 5 },
};

// The id of a field's editor, for its label.
export const editorId = (path: string) => `listing-field-${path.replace(".", "-")}`;
