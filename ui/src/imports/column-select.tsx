// A quiet native chooser of one table column, "Not mapped" first; the empty value unmaps.
import type { SelectHTMLAttributes } from "react";
import { classNames } from "../kit/class-names";

export interface ColumnSelectProps extends Omit<SelectHTMLAttributes<HTMLSelectElement>, "onChange" | "value"> {
  columns: readonly string[];
  value: string;
  onChoose(column: string): void;
}

export function ColumnSelect({ columns, value, onChoose, className, ...props }: ColumnSelectProps) {
  return (
    <select
      className={classNames("column-select", className)}
      value={value}
      onChange={(event) => onChoose(event.target.value)}
      {...props}
    >
      <option value="">Not mapped</option>
      {columns.map((column, index) => (
        <option key={index} value={column}>
          {column}
        </option>
      ))}
    </select>
  );
}
