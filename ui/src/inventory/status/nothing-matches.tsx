// Shown in place of the rows when listings exist but the search and filters hide them all.
import { SearchX } from "lucide-react";
import { Button } from "../../kit/button";
import { useUI } from "../../state/ui-state";
import "./nothing-matches.css";
import { countNoun } from "../../kit/count-words";

// Counts take the singular for exactly one listing.
const stillHere = (total: number) =>
  `All ${countNoun(total, "listing is", "listings are", total.toLocaleString("en-US"))} still here.`;

export function NothingMatches({ total }: { total: number }) {
  const clear = () => {
    const { resetFilters, setSearch } = useUI.getState();
    resetFilters();
    setSearch("");
  };
  return (
    <div className="nothing-matches" role="status">
      <span className="nothing-matches__icon" aria-hidden="true">
        <SearchX size={18} />
      </span>
      <p className="nothing-matches__title">Nothing matches your filters</p>
      <p className="nothing-matches__text">
        {stillHere(total)} Your search or filters are hiding them.
      </p>
      <Button variant="secondary" size="sm" onClick={clear}>
        Clear search &amp; filters
      </Button>
    </div>
  );
}
