// The column chooser: which table columns show and in what order. Rows drag onto each other;
// a check box switches a column on or off; everything is kept in the column preferences.
import * as Popover from "@radix-ui/react-popover";
import { Columns3 } from "lucide-react";
import { useState } from "react";
import { Button } from "../../kit/button";
import { useUI } from "../../state/ui-state";
import type { ColumnKey } from "../../state/columns";
import { acceptsDrop, chooserOrder, keyboardTarget, visibleColumnsLine } from "./column-choices";
import { ColumnRow } from "./column-row";
import "./column-chooser.css";

function ColumnRows() {
  const prefs = useUI((s) => s.columnPrefs);
  const { toggleColumn, reorderColumns } = useUI.getState();
  const [dragged, setDragged] = useState<ColumnKey | null>(null);
  const [target, setTarget] = useState<ColumnKey | null>(null);
  const finish = () => {
    setDragged(null);
    setTarget(null);
  };
  return (
    <ul className="column-chooser__rows">
      {chooserOrder(prefs).map((key) => (
        <ColumnRow
          key={key}
          columnKey={key}
          visible={prefs[key].visible}
          dragging={dragged === key}
          dropTarget={target === key}
          onToggle={() => toggleColumn(key)}
          onDragStart={() => setDragged(key)}
          onDragEnd={finish}
          onDragOver={() => {
            // A row that refuses the drop also takes the mark off the row passed before it.
            const takes = dragged !== null && acceptsDrop(prefs, dragged, key);
            setTarget(takes ? key : null);
            return takes;
          }}
          onDrop={() => {
            if (dragged !== null && acceptsDrop(prefs, dragged, key)) reorderColumns(dragged, key);
            finish();
          }}
          onMove={(step) => {
            const onto = keyboardTarget(prefs, key, step);
            if (onto) reorderColumns(key, onto);
          }}
        />
      ))}
    </ul>
  );
}

export function ColumnChooser() {
  const prefs = useUI((s) => s.columnPrefs);
  const resetColumns = useUI((s) => s.resetColumns);
  return (
    <Popover.Root>
      <Popover.Trigger asChild>
        <Button variant="ghost" size="icon" title="Column settings" aria-label="Choose visible columns">
          <Columns3 size={15} aria-hidden="true" />
        </Button>
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content className="column-chooser panel" align="end" sideOffset={6} collisionPadding={8} aria-label="Columns">
          <p className="column-chooser__heading">Columns</p>
          <p className="column-chooser__hint">Drag to reorder · click to toggle visibility</p>
          <ColumnRows />
          <div className="column-chooser__footer">
            <Button variant="ghost" size="sm" onClick={resetColumns}>
              Reset to defaults
            </Button>
            <p className="column-chooser__count tabular">{visibleColumnsLine(prefs)}</p>
          </div>
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}
