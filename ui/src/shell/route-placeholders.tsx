// Screens still to be built: each says what it will hold, and nothing on it pretends to work.
import type { LucideIcon } from "lucide-react";
import { Send, Settings } from "lucide-react";
import { EmptyState } from "../kit/empty-state";
import { PageContainer, PageHeader } from "../kit/page";
import type { Route } from "../state/ui-state";
import { routeTitle } from "./nav-items";

type Placeholder = { icon: LucideIcon; title: string; description: string };

const PLACEHOLDERS: Record<Exclude<Route, "inventory" | "imports" | "changes" | "history">, Placeholder> = {
  review: {
    icon: Send,
    title: "Export is not available yet",
    description: "This screen will check your staged changes and write the revision file you upload to eBay.",
  },
  settings: {
    icon: Settings,
    title: "Settings are not available here yet",
    description: "This screen will hold the theme, the currency and the data safety options.",
  },
};

export function RoutePlaceholder({ route }: { route: Exclude<Route, "inventory" | "imports" | "changes" | "history"> }) {
  const { icon: Icon, title, description } = PLACEHOLDERS[route];
  return (
    <PageContainer>
      <PageHeader title={routeTitle(route)} />
      <EmptyState icon={<Icon size={20} />} title={title} description={description} />
    </PageContainer>
  );
}
