// A plain first inventory view: the first 50 rows of the current search, filters and order,
// asked again when listings or changes change. A row opens the listing drawer.
import { queryInventory, type RowValues } from "../api/store-inventory";
import { errorWording } from "../kit/wording";
import { useStoreQuery } from "../state/use-store-query";
import { useUI } from "../state/ui-state";
import "./inventory-view.css";

const FIRST_ROWS = 50;
const SLICES = ["listings", "changes"];

function useFirstRows() {
  const search = useUI((s) => s.search);
  const filters = useUI((s) => s.filters);
  const sort = useUI((s) => s.sort);
  const query = { search, filters, sort: { key: sort.key, direction: sort.dir } };
  return useStoreQuery(() => queryInventory(query, FIRST_ROWS), SLICES, [search, filters, sort]);
}

const priceText = (values: RowValues) => (values.price ? `${values.price} ${values.currency}`.trim() : "");

export function InventoryView() {
  const shown = useFirstRows();
  if (shown.kind === "loading") return null;
  if (shown.kind === "failed") {
    return (
      <p className="inventory-view__failure" role="alert">
        {errorWording(shown.error)}
      </p>
    );
  }
  const { count, rows } = shown.value;
  return (
    <section className="inventory-view">
      <p className="inventory-view__count tabular">{count.toLocaleString("en-US")} listings</p>
      <table className="inventory-view__table">
        <thead>
          <tr>
            <th>Title</th>
            <th>Item ID</th>
            <th className="inventory-view__number">Price</th>
            <th className="inventory-view__number">Qty</th>
            <th>Status</th>
          </tr>
        </thead>
        <tbody>
          {rows.map((row) => (
            <tr key={row.id} className="inventory-view__row" onClick={() => useUI.getState().openListing(row.id)}>
              <td>
                {/* Reaches the row by keyboard; its click is the row's. */}
                <button type="button" className="inventory-view__open">
                  {row.effective.title}
                </button>
              </td>
              <td className="tabular">{row.imported.itemId}</td>
              <td className="inventory-view__number tabular">{priceText(row.effective)}</td>
              <td className="inventory-view__number tabular">{row.effective.quantity}</td>
              <td>{row.imported.status}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </section>
  );
}
