// The core fields of the confirmation dialog, one row each, at most one chooser open.
import { CoreMappingRow } from "./core-mapping-row";
import { CORE_ROWS, columnOf, type Mapping } from "./mapping-rows";

export interface CoreMappingTableProps {
  mapping: Mapping;
  columns: readonly string[];
  choosingKey: string | null;
  onChoosingKeyChange(key: string | null): void;
  onChoose(key: string, column: string): void;
}

export function CoreMappingTable({ mapping, columns, choosingKey, onChoosingKeyChange, onChoose }: CoreMappingTableProps) {
  return (
    <ul className="import-core" aria-label="Core fields">
      {CORE_ROWS.map((row) => (
        <CoreMappingRow
          key={row.key}
          row={row}
          column={columnOf(mapping, row.key)}
          columns={columns}
          choosing={choosingKey === row.key}
          onChoosingChange={(choosing) => onChoosingKeyChange(choosing ? row.key : null)}
          onChoose={(column) => onChoose(row.key, column)}
        />
      ))}
    </ul>
  );
}
