// What a screen shows when it has nothing yet: an icon tile, a title, what to do next as
// numbered steps, and the actions that start it.
import type { ReactNode } from "react";
import "./empty-state.css";

export interface EmptyStateStep {
  title: string;
  detail?: string;
}

export interface EmptyStateProps {
  icon: ReactNode;
  title: string;
  description?: string;
  steps?: EmptyStateStep[];
  actions?: ReactNode;
}

export function EmptyState({ icon, title, description, steps, actions }: EmptyStateProps) {
  return (
    <div className="empty-state">
      <div className="empty-state__icon" aria-hidden="true">
        {icon}
      </div>
      <h2 className="empty-state__title">{title}</h2>
      {description && <p className="empty-state__description">{description}</p>}
      {steps && steps.length > 0 && (
        <ol className="empty-state__steps">
          {steps.map((step, index) => (
            <li key={index} className="empty-state__step">
              <span className="empty-state__step-number">Step {index + 1}</span>
              <span className="empty-state__step-title">{step.title}</span>
              {step.detail && <span className="empty-state__step-detail">{step.detail}</span>}
            </li>
          ))}
        </ol>
      )}
      {actions && <div className="empty-state__actions">{actions}</div>}
    </div>
  );
}
