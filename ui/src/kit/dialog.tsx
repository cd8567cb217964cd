// The modal dialog every screen uses: Radix keeps focus inside, closes on Escape and on a
// click on the backdrop; this file adds the look, the width cap and the close button.
import * as RadixDialog from "@radix-ui/react-dialog";
import { X } from "lucide-react";
import { forwardRef, type ComponentPropsWithoutRef, type HTMLAttributes } from "react";
import { classNames } from "./class-names";
import { IconButton } from "./icon-button";
import "./dialog.css";

export { VisuallyHidden } from "./visually-hidden";

export const Dialog = RadixDialog.Root;

export interface DialogContentProps extends ComponentPropsWithoutRef<typeof RadixDialog.Content> {
  maxWidth?: number; // px
  hideClose?: boolean;
}

export const DialogContent = forwardRef<HTMLDivElement, DialogContentProps>(function DialogContent(
  { maxWidth = 512, hideClose = false, className, style, children, ...props },
  ref,
) {
  return (
    <RadixDialog.Portal>
      <RadixDialog.Overlay className="ui-dialog__backdrop" />
      <RadixDialog.Content
        ref={ref}
        className={classNames("ui-dialog", className)}
        style={{ maxWidth, ...style }}
        {...props}
      >
        {children}
        {/* Last in the tab order, so opening focuses the dialog's own first control. */}
        {!hideClose && (
          <RadixDialog.Close asChild>
            <IconButton className="ui-dialog__close" label="Close" icon={<X />} />
          </RadixDialog.Close>
        )}
      </RadixDialog.Content>
    </RadixDialog.Portal>
  );
});

export const DialogTitle = forwardRef<HTMLHeadingElement, ComponentPropsWithoutRef<typeof RadixDialog.Title>>(
  function DialogTitle({ className, ...props }, ref) {
    return <RadixDialog.Title ref={ref} className={classNames("ui-dialog__title", className)} {...props} />;
  },
);

export const DialogDescription = forwardRef<
  HTMLParagraphElement,
  ComponentPropsWithoutRef<typeof RadixDialog.Description>
>(function DialogDescription({ className, ...props }, ref) {
  return (
    <RadixDialog.Description ref={ref} className={classNames("ui-dialog__description", className)} {...props} />
  );
});

export function DialogFooter({ className, ...props }: HTMLAttributes<HTMLDivElement>) {
  return <div className={classNames("ui-dialog__footer", className)} {...props} />;
}
