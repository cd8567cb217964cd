// The row of filter chips above the inventory; the counts on each value come from the query's
// facets (all listings, whatever the filters). Ends with "Clear {n}" while any filter is set.
import type { InventoryFilters, InventoryResult } from "../../api/store-inventory";
import { Button } from "../../kit/button";
import { useUI } from "../../state/ui-state";
import { CheckList } from "./check-list";
import { ChipPopover } from "./chip-popover";
import { ChoiceList } from "./choice-list";
import { chipActive, chipLabel, chosenFilterCount, shownChips, toggledValue, type FilterChip } from "./filter-chips";
import "./filter-bar.css";

type Facets = InventoryResult["facets"];

function ChipBody({ chip, filters, facets }: { chip: FilterChip; filters: InventoryFilters; facets: Facets | null }) {
  const setFilters = useUI((s) => s.setFilters);
  if (chip.kind === "choice") {
    return (
      <ChoiceList
        label={chip.label}
        choices={chip.choices}
        current={filters[chip.key]}
        onChoose={(value) => setFilters({ [chip.key]: value })}
      />
    );
  }
  return (
    <CheckList
      heading={chip.heading}
      options={chip.options(facets)}
      chosen={filters[chip.key]}
      counts={facets && chip.counts(facets)}
      onToggle={(value) => setFilters({ [chip.key]: toggledValue(useUI.getState().filters[chip.key], value) })}
    />
  );
}

export function FilterBar({ result }: { result: InventoryResult | null }) {
  const filters = useUI((s) => s.filters);
  const resetFilters = useUI((s) => s.resetFilters);
  const facets = result?.facets ?? null;
  const chosen = chosenFilterCount(filters);
  return (
    <div className="filter-bar" role="group" aria-label="Filters">
      {shownChips(facets).map((chip) => (
        <ChipPopover
          key={chip.key}
          name={chip.label}
          label={chipLabel(chip, filters)}
          active={chipActive(chip, filters)}
        >
          <ChipBody chip={chip} filters={filters} facets={facets} />
        </ChipPopover>
      ))}
      {chosen > 0 && (
        <Button variant="ghost" size="sm" className="filter-bar__clear" onClick={resetFilters}>
          Clear {chosen}
        </Button>
      )}
    </div>
  );
}
