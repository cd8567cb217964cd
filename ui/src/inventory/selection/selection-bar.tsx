// Floats over the bottom of the inventory while listings are selected: how many, the bulk price
// and quantity edits, and a way to drop the selection. Rises and fades in and out.
import { AnimatePresence, motion, useReducedMotion } from "motion/react";
import { X } from "lucide-react";
import { Button } from "../../kit/button";
import { useUI } from "../../state/ui-state";
import "./selection-bar.css";
import { countNoun } from "../../kit/count-words";

const SHOWN = { opacity: 1, y: 0, scale: 1 };
const HIDDEN = { opacity: 0, y: 8, scale: 0.98 };
const TRANSITION = { duration: 0.16, ease: "easeOut" } as const;

export const selectedLine = (n: number) => `${countNoun(n, "listing", "listings", n.toLocaleString("en-US"))} selected`;

export function SelectionBar() {
  const count = useUI((s) => s.selectedIds.length);
  const { openBulk, clearSelection } = useUI.getState();
  const reduced = useReducedMotion();
  const hidden = reduced ? { opacity: 0 } : HIDDEN;
  return (
    <AnimatePresence>
      {count > 0 && (
        <motion.div
          className="selection-bar panel"
          role="region"
          aria-label="Selection"
          initial={hidden}
          animate={SHOWN}
          exit={hidden}
          transition={TRANSITION}
        >
          <span className="selection-bar__dot" aria-hidden="true" />
          <span className="selection-bar__count tabular" aria-live="polite">
            {selectedLine(count)}
          </span>
          <span className="selection-bar__separator" aria-hidden="true" />
          <Button variant="ghost" size="sm" onClick={() => openBulk("price")}>
            Price
          </Button>
          <Button variant="ghost" size="sm" onClick={() => openBulk("quantity")}>
            Qty
          </Button>
          <Button
            variant="ghost"
            size="icon"
            title="Clear selection"
            aria-label="Clear listing selection"
            onClick={clearSelection}
          >
            <X size={14} aria-hidden="true" />
          </Button>
        </motion.div>
      )}
    </AnimatePresence>
  );
}
