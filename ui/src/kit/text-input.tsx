// The single-line text field of the interface; everything else is the native input's.
import { forwardRef, type InputHTMLAttributes } from "react";
import { classNames } from "./class-names";
import "./text-input.css";

export const TextInput = forwardRef<HTMLInputElement, InputHTMLAttributes<HTMLInputElement>>(function TextInput(
  { className, type = "text", ...props },
  ref,
) {
  return <input ref={ref} type={type} className={classNames("ui-text-input", className)} {...props} />;
});
