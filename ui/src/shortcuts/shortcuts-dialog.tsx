// The keyboard shortcuts reference, opened through `shortcutsOpen`: every shortcut as a key
// hint with its label, in two columns.
import { Keyboard } from "lucide-react";
import { Dialog, DialogContent, DialogDescription, DialogTitle, VisuallyHidden } from "../kit/dialog";
import { KeyHint } from "../kit/key-hint";
import { useUI } from "../state/ui-state";
import { SHORTCUT_ROWS } from "./shortcut-rows";
import "./shortcuts-dialog.css";

export function ShortcutsDialog() {
  const open = useUI((s) => s.shortcutsOpen);
  const setShortcutsOpen = useUI((s) => s.setShortcutsOpen);

  return (
    <Dialog open={open} onOpenChange={setShortcutsOpen}>
      <DialogContent maxWidth={672}>
        <VisuallyHidden>
          <DialogTitle>Keyboard shortcuts</DialogTitle>
          <DialogDescription>A reference of all available keyboard shortcuts in Ozlyn.</DialogDescription>
        </VisuallyHidden>
        <div className="shortcuts__heading" aria-hidden>
          <Keyboard className="shortcuts__icon" size={16} />
          <span>Keyboard shortcuts</span>
        </div>
        <dl className="shortcuts__rows">
          {SHORTCUT_ROWS.map((row) => (
            <div className="shortcuts__row" key={row.label}>
              <dt>
                <KeyHint keys={row.keys} />
              </dt>
              <dd className="shortcuts__label">{row.label}</dd>
            </div>
          ))}
        </dl>
      </DialogContent>
    </Dialog>
  );
}
