// A bordered box tinted in its variant's colour, with the variant's icon, an optional title, a
// muted text and an optional action at the right. Announced as a status.
import { CircleAlert, CircleCheck, Info, TriangleAlert } from "lucide-react";
import type { ReactNode } from "react";

export type CalloutVariant = "info" | "success" | "warning" | "danger";

const ICONS: Record<CalloutVariant, ReactNode> = {
  info: <Info size={15} />,
  success: <CircleCheck size={15} />,
  warning: <TriangleAlert size={15} />,
  danger: <CircleAlert size={15} />,
};

export interface CalloutProps {
  variant: CalloutVariant;
  title?: string;
  children: ReactNode;
  action?: ReactNode;
}

export function Callout({ variant, title, children, action }: CalloutProps) {
  return (
    <div role="status" className={`export-callout export-callout--${variant}`}>
      <span className="export-callout__icon" aria-hidden="true">
        {ICONS[variant]}
      </span>
      <div className="export-callout__texts">
        {title && <p className="export-callout__title">{title}</p>}
        <p className="export-callout__text">{children}</p>
      </div>
      {action && <div className="export-callout__action">{action}</div>}
    </div>
  );
}
