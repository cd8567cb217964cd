// The inventory toolbar: search, the table/cards switch and the column chooser.
import { ColumnChooser } from "./column-chooser";
import { SearchField } from "./search-field";
import { ViewSwitch } from "./view-switch";
import "./toolbar.css";

export function Toolbar() {
  return (
    <div className="inventory-toolbar">
      <SearchField />
      <div className="inventory-toolbar__end">
        <ViewSwitch />
        <span className="inventory-toolbar__separator" aria-hidden="true" />
        <ColumnChooser />
      </div>
    </div>
  );
}
