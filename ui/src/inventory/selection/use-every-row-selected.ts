// Whether every row of the query is selected. Fewer selected ids than rows settles it at once;
// only otherwise are the query's ids asked for, since a selection may hold listings the
// filters hide.
import { useEffect, useState } from "react";
import { useUI } from "../../state/ui-state";

export function everyRowSelected(rowIds: readonly string[], selectedIds: readonly string[]): boolean {
  if (rowIds.length === 0) return false;
  const selected = new Set(selectedIds);
  return rowIds.every((id) => selected.has(id));
}

export function useEveryRowSelected(rowCount: number, orderedIds: () => Promise<string[]>): boolean {
  const selectedIds = useUI((s) => s.selectedIds);
  const [answer, setAnswer] = useState<{ selectedIds: readonly string[]; every: boolean } | null>(null);
  const possible = rowCount > 0 && selectedIds.length >= rowCount;

  useEffect(() => {
    if (!possible) return;
    let current = true;
    orderedIds().then(
      (ids) => current && setAnswer({ selectedIds, every: everyRowSelected(ids, selectedIds) }),
      () => current && setAnswer({ selectedIds, every: false }),
    );
    return () => {
      current = false;
    };
  }, [possible, orderedIds, selectedIds]);

  return possible && answer?.selectedIds === selectedIds && answer.every;
}
