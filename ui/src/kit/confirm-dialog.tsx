// Asks before an action that matters. Confirming only calls the caller, which closes the
// dialog when its work is done; while it is busy neither button can be pressed twice.
import { CircleCheck, TriangleAlert } from "lucide-react";
import type { ReactNode } from "react";
import { Button } from "./button";
import { Dialog, DialogContent, DialogDescription, DialogFooter, DialogTitle } from "./dialog";
import "./confirm-dialog.css";

export type ConfirmVariant = "primary" | "danger";

const VARIANT_LOOK: Record<ConfirmVariant, { icon: ReactNode; tile: string }> = {
  primary: { icon: <CircleCheck />, tile: "confirm-dialog__tile--primary" },
  danger: { icon: <TriangleAlert />, tile: "confirm-dialog__tile--danger" },
};

export interface ConfirmDialogProps {
  open: boolean;
  onOpenChange(open: boolean): void;
  title: string;
  description?: string;
  children?: ReactNode;
  cancelLabel?: string;
  confirmLabel?: string;
  variant?: ConfirmVariant;
  busy?: boolean;
  onConfirm(): void;
}

export function ConfirmDialog({
  open,
  onOpenChange,
  title,
  description,
  children,
  cancelLabel = "Cancel",
  confirmLabel = "Confirm",
  variant = "primary",
  busy = false,
  onConfirm,
}: ConfirmDialogProps) {
  const look = VARIANT_LOOK[variant];
  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent maxWidth={384}>
        <div className="confirm-dialog__head">
          <span className={`confirm-dialog__tile ${look.tile}`} aria-hidden="true">
            {look.icon}
          </span>
          <div className="confirm-dialog__texts">
            <DialogTitle>{title}</DialogTitle>
            {description && <DialogDescription>{description}</DialogDescription>}
          </div>
        </div>
        {children && <div className="confirm-dialog__body">{children}</div>}
        <DialogFooter>
          <Button variant="secondary" disabled={busy} onClick={() => onOpenChange(false)}>
            {cancelLabel}
          </Button>
          <Button variant={variant} disabled={busy} onClick={onConfirm}>
            {confirmLabel}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
