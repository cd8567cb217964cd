// The frame of a full screen: a centred column and its header with the title, a line of
// description and the screen's actions on the right.
import type { ReactNode } from "react";
import "./page.css";

export function PageContainer({ children }: { children: ReactNode }) {
  return <div className="page">{children}</div>;
}

export interface PageHeaderProps {
  title: string;
  description?: string;
  actions?: ReactNode;
}

export function PageHeader({ title, description, actions }: PageHeaderProps) {
  return (
    <header className="page__header">
      <div className="page__heading">
        <h1 className="page__title">{title}</h1>
        {description && <p className="page__description">{description}</p>}
      </div>
      {actions && <div className="page__actions">{actions}</div>}
    </header>
  );
}
