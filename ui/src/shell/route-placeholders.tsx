// Screens still to be built: each says what it will hold, and nothing on it pretends to work.
import type { LucideIcon } from "lucide-react";
import { Send } from "lucide-react";
import { EmptyState } from "../kit/empty-state";
import { PageContainer, PageHeader } from "../kit/page";
import type { Route } from "../state/ui-state";
import { routeTitle } from "./nav-items";

type Placeholder = { icon: LucideIcon; title: string; description: string };
type PlaceholderRoute = Exclude<Route, "inventory" | "imports" | "changes" | "history" | "settings">;

const PLACEHOLDERS: Record<PlaceholderRoute, Placeholder> = {
  review: {
    icon: Send,
    title: "Export is not available yet",
    description: "This screen will check your staged changes and write the revision file you upload to eBay.",
  },
};

export function RoutePlaceholder({ route }: { route: PlaceholderRoute }) {
  const { icon: Icon, title, description } = PLACEHOLDERS[route];
  return (
    <PageContainer>
      <PageHeader title={routeTitle(route)} />
      <EmptyState icon={<Icon size={20} />} title={title} description={description} />
    </PageContainer>
  );
}
