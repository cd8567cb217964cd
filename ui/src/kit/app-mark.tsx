// The application icon: a price tag in the accent colour, drawn inline so it follows the theme.
import "./app-mark.css";

export function AppMark({ size = 24 }: { size?: number }) {
  return (
    <svg className="ui-app-mark" width={size} height={size} viewBox="0 0 24 24" aria-hidden="true" focusable="false">
      <path
        className="ui-app-mark__tag"
        d="M3 5.5A2.5 2.5 0 0 1 5.5 3h5.59a2.5 2.5 0 0 1 1.77.73l7.4 7.4a2.5 2.5 0 0 1 0 3.54l-5.59 5.59a2.5 2.5 0 0 1-3.54 0l-7.4-7.4A2.5 2.5 0 0 1 3 11.09z"
      />
      <circle className="ui-app-mark__hole" cx="8" cy="8" r="1.6" />
      <path className="ui-app-mark__stroke" d="M10.5 15.5l5-5" />
    </svg>
  );
}
