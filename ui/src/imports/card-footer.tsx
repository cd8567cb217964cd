// The foot of an expanded import record: the way to its listings, its id and where it lives.
import { ArrowRight } from "lucide-react";
import type { ImportCard } from "../api/store-views";
import { Button } from "../kit/button";
import { useUI } from "../state/ui-state";

export function CardFooter({ record }: { record: ImportCard }) {
  return (
    <footer className="import-card__footer">
      {record.canOpenInventory && (
        <Button size="sm" variant="outline" onClick={() => useUI.getState().setRoute("inventory")}>
          Open in inventory
          <ArrowRight size={13} aria-hidden="true" />
        </Button>
      )}
      <span className="import-card__id">{record.id}</span>
      <span className="import-card__where" data-tone={record.footerTone}>
        {record.footerText}
      </span>
    </footer>
  );
}
