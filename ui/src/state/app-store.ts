// The page's mirror of the application store's status: ready, the workspace and its counts.
// The inventory itself stays in the host; screens query the views they draw. The mirror is
// refreshed after every "ozlyn:store-changed", and the newest answer wins.
import { create } from "zustand";
import { appVersion } from "../api/app";
import { errorText } from "../api/bridge";
import { storeStatus } from "../api/store";
import { onStoreChanged } from "../api/store-events";
import type { StoreStatus } from "../api/store-types";

export type AppMirror = {
  status: StoreStatus | null;
  version: string;
  // Set when the host could not be reached at start; the shell shows it instead of a layout.
  failure: string | null;
  refresh(): Promise<StoreStatus>;
};

// While the host is still booting the store, ask again this often.
const BOOT_POLL_MS = 100;

export const useApp = create<AppMirror>()((set) => {
  let asked = 0;
  return {
    status: null,
    version: "",
    failure: null,
    refresh: async () => {
      const ticket = ++asked;
      const status = await storeStatus();
      if (ticket === asked) set({ status });
      return status;
    },
  };
});

export const selectReady = (app: AppMirror) => Boolean(app.status?.ready && !app.status.loading);
export const selectChanges = (app: AppMirror) => app.status?.changes ?? 0;
export const selectListings = (app: AppMirror) => app.status?.listings ?? 0;
export const selectWorkspace = (app: AppMirror) => app.status?.workspace ?? "real";

// Starts the mirror: the version once, the status until the store is ready, then on every change.
// Returns the function that stops it.
export function startAppMirror(): () => void {
  let stopped = false;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const { refresh } = useApp.getState();
  const fail = (reason: unknown) => {
    if (!stopped) useApp.setState({ failure: errorText(reason) });
  };
  const untilReady = () => {
    refresh().then((status) => {
      if (!stopped && !(status.ready && !status.loading)) timer = setTimeout(untilReady, BOOT_POLL_MS);
    }, fail);
  };
  appVersion().then((version) => {
    // The start-up benchmark reads when the host first answered the page.
    performance.mark("ozlyn:first-bridge-call");
    useApp.setState({ version });
  }, fail);
  untilReady();
  const unlisten = onStoreChanged(() => {
    refresh().catch(() => {});
  });
  return () => {
    stopped = true;
    clearTimeout(timer);
    unlisten();
  };
}
