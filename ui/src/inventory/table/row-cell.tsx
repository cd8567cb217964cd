// One cell of a loaded row, by column.
import type { InventoryRow } from "../../api/store-inventory";
import { Thumbnail } from "../../kit/thumbnail";
import type { ColumnKey } from "../../state/columns";
import { ModifiedCell, PlainCell, StatusCell, ValidationCell } from "./info-cells";
import { PriceCell } from "./price-cell";
import { QuantityCell } from "./quantity-cell";
import { SelectCell } from "./select-cell";
import { TitleCell } from "./title-cell";

type Props = { columnKey: ColumnKey; row: InventoryRow; selected: boolean };

export function RowCell({ columnKey, row, selected }: Props) {
  switch (columnKey) {
    case "select":
      return <SelectCell row={row} selected={selected} />;
    case "photo":
      return <Thumbnail src={row.image} size={32} alt={row.effective.title} />;
    case "title":
      return <TitleCell row={row} />;
    case "itemId":
      return <PlainCell text={row.imported.itemId} />;
    case "sku":
      return <PlainCell text={row.imported.sku} />;
    case "price":
      return <PriceCell row={row} />;
    case "quantity":
      return <QuantityCell row={row} />;
    case "condition":
      return <PlainCell text={row.imported.condition} />;
    case "status":
      return <StatusCell status={row.imported.status} />;
    case "modified":
      return <ModifiedCell row={row} />;
    case "validation":
      return <ValidationCell row={row} />;
  }
}
