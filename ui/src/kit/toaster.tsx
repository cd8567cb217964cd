// The toast area at the bottom right, drawn in the theme the shell gives it. Toasts rise in
// (CSS; still under reduced motion) and leave when their time is up or they are dismissed.
// An open modal dialog hides the rest of the page from assistive technology; the area opts
// out, so a toast raised from inside a dialog is still announced.
import { ToastItem } from "./toast-item";
import { useToasts } from "./toasts";
import "./toaster.css";

export function Toaster({ theme }: { theme: "light" | "dark" }) {
  const toasts = useToasts((queue) => queue.toasts);
  const dismiss = useToasts((queue) => queue.dismiss);
  return (
    <section
      className="toaster"
      data-theme={theme}
      aria-label="Notifications"
      data-radix-aria-hidden-exclude=""
    >
      {toasts.map((toast) => (
        <ToastItem key={toast.id} toast={toast} onDismiss={() => dismiss(toast.id)} />
      ))}
    </section>
  );
}
