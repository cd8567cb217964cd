// A small status pill; variants are data mapped to classes in badge.css.
import type { HTMLAttributes } from "react";
import { classNames } from "./class-names";
import "./badge.css";

export type BadgeVariant = "neutral" | "accent" | "success" | "warning" | "danger" | "info" | "outline";

const BADGE_VARIANT_CLASS: Record<BadgeVariant, string> = {
  neutral: "ui-badge--neutral",
  accent: "ui-badge--accent",
  success: "ui-badge--success",
  warning: "ui-badge--warning",
  danger: "ui-badge--danger",
  info: "ui-badge--info",
  outline: "ui-badge--outline",
};

export interface BadgeProps extends HTMLAttributes<HTMLSpanElement> {
  variant?: BadgeVariant;
  dot?: boolean;
}

export function Badge({ variant = "neutral", dot = false, className, children, ...props }: BadgeProps) {
  return (
    <span className={classNames("ui-badge", BADGE_VARIANT_CLASS[variant], className)} {...props}>
      {dot && <span className="ui-badge__dot" aria-hidden="true" />}
      {children}
    </span>
  );
}
