// The advanced mapping panel: what was detected besides the fields, one chooser per field and
// the first sample rows as the current mapping reads them.
import type { MappingProposal } from "../api/store-types";
import { Badge } from "../kit/badge";
import { AdvancedField } from "./advanced-field";
import {
  ADVANCED_FIELDS,
  columnOf,
  isLowConfidence,
  listLength,
  sampleLines,
  type Mapping,
  type Overrides,
} from "./mapping-rows";
import { countNoun } from "../kit/count-words";

export interface AdvancedPanelProps {
  proposal: MappingProposal;
  mapping: Mapping;
  overrides: Overrides;
  columns: readonly string[];
  sampleRows: readonly string[][];
  onChoose(key: string, column: string): void;
}

export function AdvancedPanel({ proposal, mapping, overrides, columns, sampleRows, onChoose }: AdvancedPanelProps) {
  const images = listLength(mapping, "images");
  const specificsColumns = listLength(mapping, "itemSpecs");
  const lines = sampleLines(columns, sampleRows, mapping);
  return (
    <div className="import-advanced__panel">
      <div className="import-advanced__detected">
        <span className="import-advanced__caption">Detected columns:</span>
        {images > 0 && <Badge variant="info">{countNoun(images, "image column", "image columns")}</Badge>}
        {specificsColumns > 0 && <Badge variant="info">{countNoun(specificsColumns, "item specific", "item specifics")}</Badge>}
        {isLowConfidence(proposal) ? (
          <Badge variant="warning">Low-confidence</Badge>
        ) : (
          <Badge variant="success">Confidence confirmed</Badge>
        )}
      </div>
      <div className="import-advanced__grid">
        {ADVANCED_FIELDS.map((field) => (
          <AdvancedField
            key={field.key}
            field={field}
            proposed={columnOf(proposal.mapping, field.key)}
            chosen={Object.hasOwn(overrides, field.key) ? overrides[field.key] : undefined}
            columns={columns}
            onChoose={(column) => onChoose(field.key, column)}
          />
        ))}
      </div>
      <p className="import-advanced__caption">Sample rows (first 3)</p>
      <ul className="import-advanced__samples">
        {lines.map((line, index) => (
          <li key={index} className="import-advanced__sample">
            {line}
          </li>
        ))}
      </ul>
    </div>
  );
}
