// One field of the advanced grid: the user's choice when there is one ("Not mapped" included),
// otherwise the proposed column, tagged "auto".
import { ColumnSelect } from "./column-select";
import type { MappingRow } from "./mapping-rows";

export interface AdvancedFieldProps {
  field: MappingRow;
  proposed: string;
  chosen: string | undefined;
  columns: readonly string[];
  onChoose(column: string): void;
}

export function AdvancedField({ field, proposed, chosen, columns, onChoose }: AdvancedFieldProps) {
  const id = `import-advanced-${field.key}`;
  return (
    <div className="import-advanced__field" data-field={field.key}>
      <label className="import-advanced__label" htmlFor={id}>
        {field.label}
        {proposed !== "" && chosen === undefined && <span className="import-advanced__auto">auto</span>}
      </label>
      <ColumnSelect id={id} columns={columns} value={chosen ?? proposed} onChoose={onChoose} />
    </div>
  );
}
