// The Photos tab: the listing's photos as tiles to reorder and remove, and a field to add one.
import type { ListingDetail } from "../api/store-views";
import { stageField } from "./editor-actions";
import { PhotoAddRow } from "./photo-add-row";
import { PHOTO_LIMIT, withoutPhoto } from "./photo-rules";
import { PhotoTile } from "./photo-tile";
import { usePhotoDrag } from "./use-photo-drag";
import "./photos-tab.css";

type PhotosTabProps = { detail: ListingDetail; photoText: string; onPhotoTextChange(text: string): void };

function NoPhotos() {
  return (
    <div className="detail-photos__empty">
      <p className="detail-photos__empty-title">No photo URLs in this report</p>
      <p className="detail-photos__empty-text">
        Seller Hub exports often leave photos out. Ozlyn keeps the listing clean instead of showing empty thumbnails.
        You can paste a direct image URL below when you need one.
      </p>
    </div>
  );
}

export function PhotosTab({ detail, photoText, onPhotoTextChange }: PhotosTabProps) {
  const { listingId, photos } = detail;
  const drag = usePhotoDrag(listingId, photos);
  return (
    <div className="detail-photos">
      <h3 className="detail-section-title tabular">{`Photos (${detail.photoCount}/${PHOTO_LIMIT})`}</h3>
      {photos.length === 0 ? (
        <NoPhotos />
      ) : (
        // Tiles keep their place by position, so the tile a drag started from stays mounted.
        <ol className="detail-photos__tiles">
          {drag.order.slice(0, PHOTO_LIMIT).map((src, index) => (
            <PhotoTile
              key={index}
              src={src}
              index={index}
              dragged={drag.draggedAt === index}
              onDragStart={drag.start}
              onDragEnter={drag.enter}
              onDragEnd={drag.end}
              onRemove={(at) => void stageField(listingId, "images", withoutPhoto(photos, at))}
            />
          ))}
        </ol>
      )}
      <PhotoAddRow listingId={listingId} canAddPhoto={detail.canAddPhoto} text={photoText} onTextChange={onPhotoTextChange} />
    </div>
  );
}
