// The palette's frame: a modal dialog without a close button (Escape, a click outside or a run
// entry close it) around the query field and list.
import { Dialog, DialogContent, DialogTitle, VisuallyHidden } from "../kit/dialog";
import { PaletteCommand, type PaletteCommandProps } from "./palette-command";
import "./palette.css";

type PaletteDialogProps = Omit<PaletteCommandProps, "onClose"> & {
  open: boolean;
  onOpenChange(open: boolean): void;
};

export function PaletteDialog({ open, onOpenChange, ...command }: PaletteDialogProps) {
  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent className="palette" hideClose aria-describedby={undefined}>
        <VisuallyHidden>
          <DialogTitle>Command palette</DialogTitle>
        </VisuallyHidden>
        <PaletteCommand {...command} onClose={() => onOpenChange(false)} />
      </DialogContent>
    </Dialog>
  );
}
