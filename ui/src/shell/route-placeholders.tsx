// Screens still to be built: each says what it will hold, and nothing on it pretends to work.
import type { LucideIcon } from "lucide-react";
import { ClipboardList, History, Send } from "lucide-react";
import { EmptyState } from "../kit/empty-state";
import { PageContainer, PageHeader } from "../kit/page";
import type { Route } from "../state/ui-state";
import { routeTitle } from "./nav-items";

type Placeholder = { icon: LucideIcon; title: string; description: string };

const PLACEHOLDERS: Record<Exclude<Route, "inventory" | "imports" | "settings">, Placeholder> = {
  changes: {
    icon: ClipboardList,
    title: "Pending changes are not listed here yet",
    description: "This screen will list every staged change by listing, with ways to undo them. The header bar shows how many are pending.",
  },
  review: {
    icon: Send,
    title: "Export is not available yet",
    description: "This screen will check your staged changes and write the revision file you upload to eBay.",
  },
  history: {
    icon: History,
    title: "History is not listed here yet",
    description: "This screen will list what you changed and undid, newest first. Ctrl+Z already undoes the last change.",
  },
};

export function RoutePlaceholder({ route }: { route: Exclude<Route, "inventory" | "imports" | "settings"> }) {
  const { icon: Icon, title, description } = PLACEHOLDERS[route];
  return (
    <PageContainer>
      <PageHeader title={routeTitle(route)} />
      <EmptyState icon={<Icon size={20} />} title={title} description={description} />
    </PageContainer>
  );
}
