// Shown while the store is not ready yet.
import { Spinner } from "../kit/spinner";
import "./loading-screen.css";

export function LoadingScreen() {
  return (
    <div className="loading-screen" role="status" aria-live="polite">
      <Spinner size={16} />
      <span>Loading Ozlyn…</span>
    </div>
  );
}
