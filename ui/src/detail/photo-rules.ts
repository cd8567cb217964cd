// The photo list's edits: the lists that removing and moving a photo stage. Adding a typed
// address is the store's (addPhoto), which checks every staged list again.

export const PHOTO_LIMIT = 24;

export function withoutPhoto(photos: readonly string[], index: number): string[] {
  return photos.filter((_photo, at) => at !== index);
}

export function movePhoto(photos: readonly string[], from: number, to: number): string[] {
  const moved = [...photos];
  const [photo] = moved.splice(from, 1);
  moved.splice(to, 0, photo);
  return moved;
}
