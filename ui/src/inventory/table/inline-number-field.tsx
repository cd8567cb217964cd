// The number field of an inline price or quantity edit. It owns its keys, so the table's
// cursor keys and the row's click never see them; the first way it closes wins.
import { useRef, type KeyboardEvent } from "react";
import { classNames } from "../../kit/class-names";

export type InlineFieldKind = "price" | "quantity";

const FIELD_ATTRIBUTES: Record<InlineFieldKind, { step?: string; className: string }> = {
  price: { step: "0.01", className: "inline-field--price" },
  quantity: { className: "inline-field--quantity" },
};

type Props = {
  kind: InlineFieldKind;
  initial: string;
  label: string;
  // The typed text when the field is left, null when the edit is cancelled.
  onClose(text: string | null): void;
};

export function InlineNumberField({ kind, initial, label, onClose }: Props) {
  const closed = useRef(false);
  const close = (text: string | null) => {
    if (closed.current) return;
    closed.current = true;
    onClose(text);
  };
  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    event.stopPropagation();
    if (event.key === "Enter") {
      event.preventDefault();
      event.currentTarget.blur();
    } else if (event.key === "Escape") {
      event.preventDefault();
      close(null);
    }
  };
  const { step, className } = FIELD_ATTRIBUTES[kind];
  return (
    <input
      type="number"
      className={classNames("inline-field", className)}
      defaultValue={initial}
      min={0}
      step={step}
      aria-label={label}
      autoFocus
      onKeyDown={onKeyDown}
      onBlur={(event) => close(event.currentTarget.value)}
      onClick={(event) => event.stopPropagation()}
    />
  );
}
