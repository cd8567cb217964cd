// The toast area at the bottom right, drawn in the theme the shell gives it. Toasts slide in
// and fade out unless the system asks for reduced motion.
import { AnimatePresence, motion, useReducedMotion } from "motion/react";
import { ToastItem } from "./toast-item";
import { useToasts } from "./toasts";
import "./toaster.css";

export function Toaster({ theme }: { theme: "light" | "dark" }) {
  const toasts = useToasts((queue) => queue.toasts);
  const dismiss = useToasts((queue) => queue.dismiss);
  const still = useReducedMotion() ?? false;
  return (
    <section className="toaster" data-theme={theme} aria-label="Notifications">
      <AnimatePresence initial={false}>
        {toasts.map((toast) => (
          <motion.div
            key={toast.id}
            layout={!still}
            initial={still ? { opacity: 0 } : { opacity: 0, y: 12, scale: 0.98 }}
            animate={{ opacity: 1, y: 0, scale: 1 }}
            exit={still ? { opacity: 0 } : { opacity: 0, scale: 0.98 }}
            transition={{ duration: still ? 0 : 0.18, ease: "easeOut" }}
          >
            <ToastItem toast={toast} onDismiss={() => dismiss(toast.id)} />
          </motion.div>
        ))}
      </AnimatePresence>
    </section>
  );
}
