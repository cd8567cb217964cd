// The inventory search, bound to the interface state's search text.
import { Search } from "lucide-react";
import { TextInput } from "../../kit/text-input";
import { useUI } from "../../state/ui-state";

export function SearchField() {
  const search = useUI((s) => s.search);
  const setSearch = useUI((s) => s.setSearch);
  return (
    <div className="search-field">
      <Search className="search-field__icon" size={14} aria-hidden="true" />
      <TextInput
        type="search"
        className="search-field__input"
        placeholder="Search your listings"
        aria-label="Search listings"
        value={search}
        onChange={(event) => setSearch(event.target.value)}
      />
    </div>
  );
}
