// The small spinning ring shown while something loads; announced by whoever shows it.
import "./spinner.css";

export function Spinner({ size = 16 }: { size?: number }) {
  return <span className="ui-spinner" aria-hidden="true" style={{ width: size, height: size }} />;
}
