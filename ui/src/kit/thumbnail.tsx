// A square photo tile: the image scaled to cover, loaded lazily and decoded off the drawing
// path, or a placeholder drawing when there is no address or the address failed before.
import { useSyncExternalStore } from "react";
import { hasFailed, markFailed, subscribeFailedImages } from "./failed-images";
import "./thumbnail.css";

export type ThumbnailSize = 26 | 32 | 44 | 56 | 80;

export interface ThumbnailProps {
  src: string | null;
  size: ThumbnailSize;
  alt?: string;
}

// The drawing is 42 % of the tile, but never so small that it turns into a smudge; whole
// pixels keep its thin lines sharp.
export const placeholderSize = (size: number) => Math.round(Math.max(12, 0.42 * size));

function PhotoOutline({ size }: { size: number }) {
  return (
    <svg
      className="ui-thumbnail__placeholder"
      width={size}
      height={size}
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth={1.75}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
    >
      <rect x="3" y="3" width="18" height="18" rx="2.5" />
      <circle cx="9" cy="9" r="1.75" />
      <path d="m21 15-4.5-4.5L6 21" />
    </svg>
  );
}

export function Thumbnail({ src, size, alt }: ThumbnailProps) {
  const failed = useSyncExternalStore(subscribeFailedImages, () => (src ? hasFailed(src) : false));
  const showImage = Boolean(src) && !failed;
  const named = Boolean(alt);
  return (
    <span
      className="ui-thumbnail"
      style={{ width: size, height: size }}
      title={alt || undefined}
      role={named && !showImage ? "img" : undefined}
      aria-label={named && !showImage ? alt : undefined}
      aria-hidden={named ? undefined : true}
      data-state={showImage ? "image" : "placeholder"}
    >
      {showImage ? (
        <img
          className="ui-thumbnail__image"
          src={src ?? undefined}
          alt={alt ?? ""}
          loading="lazy"
          decoding="async"
          draggable={false}
          onError={() => src && markFailed(src)}
        />
      ) : (
        <PhotoOutline size={placeholderSize(size)} />
      )}
    </span>
  );
}
