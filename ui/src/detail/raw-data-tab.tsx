// The Raw data tab: the listing's stored marketplace columns, hidden until asked for.
import type { ListingDetail } from "../api/store-views";
import { DisclosureArrow, useDisclosure } from "./disclosure";
import "./raw-data-tab.css";

function RawColumns({ id, columns }: { id: string; columns: ListingDetail["rawColumns"] }) {
  if (columns.length === 0) {
    return (
      <p id={id} className="detail-raw__none">
        No raw columns stored for this import.
      </p>
    );
  }
  return (
    <div id={id} className="detail-raw__scroll">
      <table className="detail-raw__table">
        <tbody>
          {columns.map(({ name, value }, index) => (
            <tr key={`${index}:${name}`}>
              <th scope="row" className="detail-raw__name">
                {name}
              </th>
              <td className="detail-raw__value" title={value}>
                {value}
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}

export function RawDataTab({ detail }: { detail: ListingDetail }) {
  const { open, bodyId, toggleProps } = useDisclosure();
  return (
    <div className="detail-raw">
      <button className="detail-raw__toggle" {...toggleProps}>
        Raw marketplace values
        <DisclosureArrow open={open} />
      </button>
      {open && <RawColumns id={bodyId} columns={detail.rawColumns} />}
      <p className="detail-raw__note">
        Original values preserved locally · changes only apply after eBay processes your update file.
      </p>
    </div>
  );
}
