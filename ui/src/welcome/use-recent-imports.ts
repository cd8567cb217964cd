// The newest import records for the welcome screen, queried again whenever the imports change
// (entering or leaving the sample workspace counts).
import { imports, type ImportsView } from "../api/store-views";
import { useStoreQuery } from "../state/use-store-query";

export type RecentImport = ImportsView["recent"][number];

const MAX_RECENT_IMPORTS = 4;
const SLICES = ["imports"] as const;

export function useRecentImports(): RecentImport[] {
  const state = useStoreQuery(imports, SLICES, []);
  return state.kind === "ready" ? state.value.recent.slice(0, MAX_RECENT_IMPORTS) : [];
}
