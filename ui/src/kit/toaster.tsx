// The toast area at the bottom right, drawn in the theme the shell gives it. Toasts rise in
// (CSS; still under reduced motion) and leave when their time is up or they are dismissed.
import { ToastItem } from "./toast-item";
import { useToasts } from "./toasts";
import "./toaster.css";

export function Toaster({ theme }: { theme: "light" | "dark" }) {
  const toasts = useToasts((queue) => queue.toasts);
  const dismiss = useToasts((queue) => queue.dismiss);
  return (
    <section className="toaster" data-theme={theme} aria-label="Notifications">
      {toasts.map((toast) => (
        <ToastItem key={toast.id} toast={toast} onDismiss={() => dismiss(toast.id)} />
      ))}
    </section>
  );
}
