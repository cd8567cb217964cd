// Screens still to be built: each says what it will hold, and nothing on it pretends to work.
import type { LucideIcon } from "lucide-react";
import { ClipboardList, History, Settings } from "lucide-react";
import { EmptyState } from "../kit/empty-state";
import { PageContainer, PageHeader } from "../kit/page";
import type { Route } from "../state/ui-state";
import { routeTitle } from "./nav-items";

type Placeholder = { icon: LucideIcon; title: string; description: string };

const PLACEHOLDERS: Record<Exclude<Route, "inventory" | "imports" | "review">, Placeholder> = {
  changes: {
    icon: ClipboardList,
    title: "Pending changes are not listed here yet",
    description: "This screen will list every staged change by listing, with ways to undo them. The header bar shows how many are pending.",
  },
  history: {
    icon: History,
    title: "History is not listed here yet",
    description: "This screen will list what you changed and undid, newest first. Ctrl+Z already undoes the last change.",
  },
  settings: {
    icon: Settings,
    title: "Settings are not available here yet",
    description: "This screen will hold the theme, the currency and the data safety options.",
  },
};

export function RoutePlaceholder({ route }: { route: Exclude<Route, "inventory" | "imports" | "review"> }) {
  const { icon: Icon, title, description } = PLACEHOLDERS[route];
  return (
    <PageContainer>
      <PageHeader title={routeTitle(route)} />
      <EmptyState icon={<Icon size={20} />} title={title} description={description} />
    </PageContainer>
  );
}
