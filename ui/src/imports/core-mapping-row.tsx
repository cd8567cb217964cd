// One core field of the confirmation dialog: its column (or "Not detected") and a small button
// that turns into the column chooser; choosing or leaving the chooser closes it.
import { CheckCircle2, XCircle } from "lucide-react";
import { Button } from "../kit/button";
import { ColumnSelect } from "./column-select";
import type { MappingRow } from "./mapping-rows";

export interface CoreMappingRowProps {
  row: MappingRow;
  column: string;
  columns: readonly string[];
  choosing: boolean;
  onChoosingChange(choosing: boolean): void;
  onChoose(column: string): void;
}

export function CoreMappingRow({ row, column, columns, choosing, onChoosingChange, onChoose }: CoreMappingRowProps) {
  const mapped = column !== "";
  return (
    <li className="import-core__row" data-field={row.key}>
      <span className="import-core__label">
        {row.label}
        {row.required && <span className="import-core__tag">required</span>}
      </span>
      <span className={mapped ? "import-core__column" : "import-core__column import-core__column--missing"}>
        {mapped ? <CheckCircle2 size={14} aria-hidden="true" /> : <XCircle size={14} aria-hidden="true" />}
        {mapped ? column : "Not detected"}
      </span>
      {choosing ? (
        <ColumnSelect
          className="import-core__chooser"
          aria-label={`Column for ${row.label}`}
          columns={columns}
          value={column}
          autoFocus
          onBlur={() => onChoosingChange(false)}
          onChoose={(chosen) => {
            onChoose(chosen);
            onChoosingChange(false);
          }}
        />
      ) : (
        <Button size="sm" variant="ghost" aria-label={`${mapped ? "Change" : "Map"} ${row.label}`} onClick={() => onChoosingChange(true)}>
          {mapped ? "Change" : "Map"}
        </Button>
      )}
    </li>
  );
}
