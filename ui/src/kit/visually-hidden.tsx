// Text for assistive technology only: announced, never drawn (e.g. a dialog title the
// design leaves out).
import type { HTMLAttributes } from "react";
import "./visually-hidden.css";

export function VisuallyHidden({ className, ...props }: HTMLAttributes<HTMLSpanElement>) {
  return <span className={className ? `ui-visually-hidden ${className}` : "ui-visually-hidden"} {...props} />;
}
