// One photo of the listing: its thumbnail and number, a grip to drag it by and a remove button.
import { GripVertical, X } from "lucide-react";
import type { DragEvent } from "react";
import { Thumbnail } from "../kit/thumbnail";

type PhotoTileProps = {
  src: string;
  index: number;
  dragged: boolean;
  onDragStart(index: number): void;
  onDragEnter(index: number): void;
  onDragEnd(): void;
  onRemove(index: number): void;
};

function startMove(event: DragEvent<HTMLLIElement>) {
  event.dataTransfer.effectAllowed = "move";
  event.dataTransfer.setData("text/plain", "");
}

export function PhotoTile({ src, index, dragged, onDragStart, onDragEnter, onDragEnd, onRemove }: PhotoTileProps) {
  const number = index + 1;
  return (
    <li
      className="detail-photo"
      data-dragging={dragged || undefined}
      draggable
      onDragStart={(event) => {
        startMove(event);
        onDragStart(index);
      }}
      onDragEnter={() => onDragEnter(index)}
      onDragOver={(event) => event.preventDefault()}
      onDrop={(event) => event.preventDefault()}
      onDragEnd={onDragEnd}
    >
      <span className="detail-photo__frame">
        <GripVertical className="detail-photo__grip" size={12} aria-hidden="true" />
        <Thumbnail src={src} size={56} alt={`Photo ${number}`} />
        <button
          type="button"
          className="detail-photo__remove"
          aria-label={`Remove photo ${number}`}
          title={`Remove photo ${number}`}
          onClick={() => onRemove(index)}
        >
          <X size={10} aria-hidden="true" />
        </button>
      </span>
      <span className="detail-photo__number tabular" aria-hidden="true">
        {number}
      </span>
    </li>
  );
}
