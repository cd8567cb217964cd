// Kept in view at the bottom of the review: the format chooser and the Prepare button.
import { Inbox } from "lucide-react";
import type { ExportReview } from "../api/store-views";
import { Button } from "../kit/button";

export interface PrepareBarProps {
  view: ExportReview;
  format: string;
  onFormat(format: string): void;
  busy: boolean;
  onPrepare(): void;
}

export function PrepareBar({ view, format, onFormat, busy, onPrepare }: PrepareBarProps) {
  return (
    <div className="prepare-bar">
      <select
        className="prepare-bar__format"
        aria-label="Export format"
        value={format}
        onChange={(event) => onFormat(event.target.value)}
      >
        <option value="" disabled>
          Select export format
        </option>
        {view.formats.map((choice) => (
          <option key={choice.id} value={choice.id}>
            {choice.label}
          </option>
        ))}
      </select>
      <Button variant="primary" size="lg" className="prepare-bar__button" disabled={busy || !view.canPrepare} onClick={onPrepare}>
        <Inbox aria-hidden="true" />
        {busy ? "Preparing…" : view.prepareLabel}
      </Button>
    </div>
  );
}
