// The one button of the interface: variants and sizes are data, mapped to classes in
// button.css. A plain button by default, so it never submits a form by accident.
import { forwardRef, type ButtonHTMLAttributes } from "react";
import { classNames } from "./class-names";
import "./button.css";

export type ButtonVariant = "primary" | "secondary" | "tertiary" | "ghost" | "outline" | "danger";
export type ButtonSize = "sm" | "md" | "lg" | "icon" | "icon-lg";

export const BUTTON_VARIANT_CLASS: Record<ButtonVariant, string> = {
  primary: "ui-button--primary",
  secondary: "ui-button--secondary",
  tertiary: "ui-button--tertiary",
  ghost: "ui-button--ghost",
  outline: "ui-button--outline",
  danger: "ui-button--danger",
};

export const BUTTON_SIZE_CLASS: Record<ButtonSize, string> = {
  sm: "ui-button--sm",
  md: "ui-button--md",
  lg: "ui-button--lg",
  icon: "ui-button--icon",
  "icon-lg": "ui-button--icon-lg",
};

export interface ButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  variant?: ButtonVariant;
  size?: ButtonSize;
}

export const Button = forwardRef<HTMLButtonElement, ButtonProps>(function Button(
  { variant = "secondary", size = "md", className, type = "button", ...props },
  ref,
) {
  return (
    <button
      ref={ref}
      type={type}
      className={classNames("ui-button", BUTTON_VARIANT_CLASS[variant], BUTTON_SIZE_CLASS[size], className)}
      {...props}
    />
  );
});
