// What the filter bar offers: its chips in order, their labels, the values of each list and
// how many filters are chosen. Pure, so the bar only draws it.
import type { InventoryFilters, InventoryResult } from "../../api/store-inventory";

export type ListFilterKey = "statuses" | "localStatuses" | "categories" | "conditions";
export type ChoiceFilterKey = "hasChanges" | "issues";
type Facets = InventoryResult["facets"];

export type ListOption = { value: string; label: string };
export type ChoiceOption = { value: string; label: string };

const LISTING_STATUSES = ["active", "scheduled", "ended", "sold", "unsold", "draft", "imported"];

const LOCAL_STATES: ListOption[] = [
  { value: "ok", label: "OK" },
  { value: "updated", label: "Updated" },
  { value: "attention", label: "Attention" },
  { value: "rejected", label: "Rejected" },
  { value: "warning", label: "Warning" },
];

const asOptions = (values: readonly string[]): ListOption[] => values.map((value) => ({ value, label: value }));

export type ListChip = {
  kind: "list";
  key: ListFilterKey;
  label: string;
  // "{n} status": the label once values are chosen.
  noun: string;
  heading: string;
  options: (facets: Facets | null) => ListOption[];
  counts: (facets: Facets) => Record<string, number>;
  // Chips whose values come from the listings are offered only when some listing has one.
  shown: (facets: Facets | null) => boolean;
};

export type ChoiceChip = {
  kind: "choice";
  key: ChoiceFilterKey;
  label: string;
  activeLabel: string;
  choices: ChoiceOption[];
};

export type FilterChip = ListChip | ChoiceChip;

const always = () => true;

export const FILTER_CHIPS: readonly FilterChip[] = [
  {
    kind: "list",
    key: "statuses",
    label: "Status",
    noun: "status",
    heading: "Listing status",
    options: () => asOptions(LISTING_STATUSES),
    counts: (facets) => facets.statuses,
    shown: always,
  },
  {
    kind: "list",
    key: "localStatuses",
    label: "State",
    noun: "state",
    heading: "Local state",
    options: () => LOCAL_STATES,
    counts: (facets) => facets.localStatuses,
    shown: always,
  },
  {
    kind: "list",
    key: "categories",
    label: "Category",
    noun: "category",
    heading: "Category",
    options: (facets) => asOptions(facets?.categoryValues ?? []),
    counts: (facets) => facets.categories,
    shown: (facets) => (facets?.categoryValues.length ?? 0) > 0,
  },
  {
    kind: "list",
    key: "conditions",
    label: "Condition",
    noun: "condition",
    heading: "Condition",
    options: (facets) => asOptions(facets?.conditionValues ?? []),
    counts: (facets) => facets.conditions,
    shown: (facets) => (facets?.conditionValues.length ?? 0) > 0,
  },
  {
    kind: "choice",
    key: "hasChanges",
    label: "Changes",
    activeLabel: "Has changes",
    choices: [
      { value: "any", label: "Any" },
      { value: "yes", label: "Has pending changes" },
      { value: "no", label: "No changes" },
    ],
  },
  {
    kind: "choice",
    key: "issues",
    label: "Attention",
    activeLabel: "Needs attention",
    choices: [
      { value: "any", label: "Any" },
      { value: "error", label: "Validation errors" },
      { value: "warning", label: "Warnings" },
    ],
  },
];

export const shownChips = (facets: Facets | null) =>
  FILTER_CHIPS.filter((chip) => chip.kind === "choice" || chip.shown(facets));

export function chipActive(chip: FilterChip, filters: InventoryFilters): boolean {
  return chip.kind === "list" ? filters[chip.key].length > 0 : filters[chip.key] !== "any";
}

export function chipLabel(chip: FilterChip, filters: InventoryFilters): string {
  if (!chipActive(chip, filters)) return chip.label;
  return chip.kind === "list" ? `${filters[chip.key].length} ${chip.noun}` : chip.activeLabel;
}

// Every chosen value counts once; each choice away from "any" counts one more.
export function chosenFilterCount(filters: InventoryFilters): number {
  const listed = filters.statuses.length + filters.localStatuses.length + filters.categories.length;
  const choices = Number(filters.hasChanges !== "any") + Number(filters.issues !== "any");
  return listed + filters.conditions.length + choices;
}

// Ticking appends the value; unticking removes it.
export function toggledValue(values: readonly string[], value: string): string[] {
  return values.includes(value) ? values.filter((v) => v !== value) : [...values, value];
}
