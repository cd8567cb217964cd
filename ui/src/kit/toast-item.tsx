// One toast: its kind's icon, the text and a dismiss button. Errors interrupt assistive
// technology (alert); everything else waits its turn (status).
import { CircleAlert, CircleCheck, Info, TriangleAlert, X } from "lucide-react";
import type { ReactNode } from "react";
import type { Toast, ToastKind } from "./toasts";

const KIND_ICON: Record<ToastKind, ReactNode> = {
  success: <CircleCheck />,
  info: <Info />,
  warning: <TriangleAlert />,
  error: <CircleAlert />,
  message: null,
};

export function ToastItem({ toast, onDismiss }: { toast: Toast; onDismiss(): void }) {
  const icon = KIND_ICON[toast.kind];
  return (
    <div
      className={`toaster__toast toaster__toast--${toast.kind}`}
      role={toast.kind === "error" ? "alert" : "status"}
    >
      {icon && (
        <span className="toaster__icon" aria-hidden="true">
          {icon}
        </span>
      )}
      <span className="toaster__text">{toast.text}</span>
      <button type="button" className="toaster__close" aria-label="Dismiss notification" onClick={onDismiss}>
        <X aria-hidden="true" />
      </button>
    </div>
  );
}
