// Text for assistive technology only: announced, never drawn (e.g. a dialog title the
// design leaves out).
import type { HTMLAttributes } from "react";
import { classNames } from "./class-names";
import "./visually-hidden.css";

export function VisuallyHidden({ className, ...props }: HTMLAttributes<HTMLSpanElement>) {
  return <span className={classNames("ui-visually-hidden", className)} {...props} />;
}
