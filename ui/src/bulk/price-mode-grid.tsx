// The six price modes in a grid of three columns; the chosen one is pressed.
import type { PriceMode } from "../api/store-views";
import { Button } from "../kit/button";
import { PRICE_MODES } from "./bulk-kinds";

export function PriceModeGrid({ mode, onChoose }: { mode: PriceMode; onChoose(mode: PriceMode): void }) {
  return (
    <div className="bulk-modes" role="group" aria-label="Price mode">
      {PRICE_MODES.map((entry) => (
        <Button
          key={entry.mode}
          size="sm"
          variant="secondary"
          className={entry.mode === mode ? "bulk-modes__mode bulk-modes__mode--chosen" : "bulk-modes__mode"}
          aria-pressed={entry.mode === mode}
          onClick={() => onChoose(entry.mode)}
        >
          {entry.label}
        </Button>
      ))}
    </div>
  );
}
