// Auto-fit of one column: its header text and, for columns with cell texts, the longest texts
// the store finds for the query in force.
import { columnTexts, type InventoryQuery } from "../../api/store-inventory";
import { toast } from "../../kit/toasts";
import { useUI } from "../../state/ui-state";
import type { ColumnKey } from "../../state/columns";
import { canvasMeasure, fitHeaderText, fitWidth, hasCellTexts } from "./auto-fit";

export async function fitColumn(key: ColumnKey, query: InventoryQuery): Promise<void> {
  const measure = canvasMeasure();
  const texts = [fitHeaderText(key)];
  try {
    if (measure && hasCellTexts(key)) texts.push(...(await columnTexts(query, key)));
  } catch (error) {
    toast.error(error);
    return;
  }
  useUI.getState().setColumnWidth(key, fitWidth(texts, measure));
}
