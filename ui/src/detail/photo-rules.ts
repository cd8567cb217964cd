// The photo list's rules: what adding a typed address does, and the lists that removing and
// moving a photo stage. The store checks the staged list again; these decide the messages.

export const PHOTO_LIMIT = 24;

export const PHOTO_TEXTS = {
  notAnAddress: "Enter a full image URL starting with http:// or https://",
  alreadyThere: "That photo is already on this listing.",
  full: "eBay allows up to 24 photos per listing. Remove one before adding another.",
} as const;

export type PhotoAdd =
  | { kind: "nothing" }
  | { kind: "error"; text: string }
  | { kind: "info"; text: string }
  | { kind: "stage"; images: string[] };

const WEB_PREFIX = /^https?:\/\//i;

function isWebAddress(text: string): boolean {
  if (!WEB_PREFIX.test(text)) return false;
  try {
    const { protocol } = new URL(text);
    return protocol === "http:" || protocol === "https:";
  } catch {
    return false;
  }
}

export function canAddPhoto(typed: string, photoCount: number): boolean {
  return WEB_PREFIX.test(typed.trim()) && photoCount < PHOTO_LIMIT;
}

export function addPhoto(typed: string, photos: readonly string[]): PhotoAdd {
  const address = typed.trim();
  if (address === "") return { kind: "nothing" };
  if (!isWebAddress(address)) return { kind: "error", text: PHOTO_TEXTS.notAnAddress };
  if (photos.includes(address)) return { kind: "info", text: PHOTO_TEXTS.alreadyThere };
  if (photos.length >= PHOTO_LIMIT) return { kind: "error", text: PHOTO_TEXTS.full };
  return { kind: "stage", images: [...photos, address].slice(0, PHOTO_LIMIT) };
}

export function withoutPhoto(photos: readonly string[], index: number): string[] {
  return photos.filter((_photo, at) => at !== index);
}

export function movePhoto(photos: readonly string[], from: number, to: number): string[] {
  const moved = [...photos];
  const [photo] = moved.splice(from, 1);
  moved.splice(to, 0, photo);
  return moved;
}
