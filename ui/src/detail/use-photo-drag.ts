// Dragging a photo: every time it passes over another tile the moved list is staged at once,
// and the dragged position follows it. The order is kept here while dragging, so each step
// moves from the previous step's list even before the store has answered.
import { useState } from "react";
import { stageField } from "./editor-actions";
import { movePhoto } from "./photo-rules";

type Drag = { order: string[]; at: number };

export function usePhotoDrag(listingId: string, photos: readonly string[]) {
  const [drag, setDrag] = useState<Drag | null>(null);
  return {
    order: drag?.order ?? photos,
    draggedAt: drag?.at ?? null,
    start: (at: number) => setDrag({ order: [...photos], at }),
    enter(at: number) {
      if (!drag || at === drag.at) return;
      const order = movePhoto(drag.order, drag.at, at);
      setDrag({ order, at });
      void stageField(listingId, "images", order);
    },
    end: () => setDrag(null),
  };
}
