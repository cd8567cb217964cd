// A square ghost button that shows only an icon; its label is what assistive technology
// announces and what the pointer's hover title says.
import { forwardRef, type ButtonHTMLAttributes, type ReactNode } from "react";
import { Button } from "./button";
import { classNames } from "./class-names";
import "./icon-button.css";

export interface IconButtonProps extends Omit<ButtonHTMLAttributes<HTMLButtonElement>, "children"> {
  label: string;
  icon: ReactNode;
  size?: "icon" | "icon-lg";
}

export const IconButton = forwardRef<HTMLButtonElement, IconButtonProps>(function IconButton(
  { label, icon, size = "icon", className, ...props },
  ref,
) {
  return (
    <Button
      ref={ref}
      variant="ghost"
      size={size}
      aria-label={label}
      title={label}
      className={classNames("ui-icon-button", className)}
      {...props}
    >
      <span aria-hidden="true" className="ui-icon-button__icon">
        {icon}
      </span>
    </Button>
  );
});
