// The newest import records for the welcome screen, queried again whenever the imports change
// (entering or leaving the sample workspace counts). The newest answer wins.
import { useEffect, useState } from "react";
import { onStoreChanged, touches } from "../api/store-events";
import { imports, type ImportsView } from "../api/store-views";

export type RecentImport = ImportsView["recent"][number];

const MAX_RECENT_IMPORTS = 4;

export function useRecentImports(): RecentImport[] {
  const [recent, setRecent] = useState<RecentImport[]>([]);

  useEffect(() => {
    let live = true;
    let asked = 0;
    const load = () => {
      const ticket = ++asked;
      imports().then(
        (view) => {
          if (live && ticket === asked) setRecent(view.recent.slice(0, MAX_RECENT_IMPORTS));
        },
        (reason: unknown) => console.warn("[ozlyn] recent imports could not be read", reason),
      );
    };
    load();
    const unlisten = onStoreChanged((change) => {
      if (touches(change, ["imports"])) load();
    });
    return () => {
      live = false;
      unlisten();
    };
  }, []);

  return recent;
}
