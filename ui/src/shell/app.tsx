// The shell: the loading screen until the store is ready, then the welcome screen (an empty
// workspace on the Listings route) or the main layout, with the overlays every screen shares.
// A host that cannot be reached is shown instead of a layout that would pretend all is well, and
// a session the host cannot save, or a saved inventory it could not read, is announced above every
// screen.
import { useEffect } from "react";
import { onImportProgress } from "../api/store-events";
import { ImportDialog } from "../imports/import-dialog";
import { useGlobalKeyboard } from "../keyboard/use-global-keyboard";
import { Toaster } from "../kit/toaster";
import { TooltipProvider } from "../kit/tooltip";
import { CommandPalette } from "../palette/command-palette";
import { useEffectiveTheme } from "../settings/use-effective-theme";
import { ShortcutsDialog } from "../shortcuts/shortcuts-dialog";
import { selectChanges, selectListings, selectReady, startAppMirror, useApp } from "../state/app-store";
import { useUI } from "../state/ui-state";
import { WelcomeScreen } from "../welcome/welcome-screen";
import { useLeaveGuard } from "../window/use-leave-guard";
import { useWindowFitting } from "../window/use-window-fitting";
import { runHeaderImport } from "./header-import";
import { ImportOverlay } from "./import-overlay";
import { ListingDrawer } from "./listing-drawer";
import { LoadingScreen } from "./loading-screen";
import { MainLayout } from "./main-layout";
import { UnreadableBanner } from "./unreadable-banner";
import { UnsavedBanner } from "./unsaved-banner";
import "./app-frame.css";

// The store's import progress drives the overlay and the welcome screen's progress card.
function useImportProgressMirror(): void {
  useEffect(
    () =>
      onImportProgress(({ active, fileName, stage, error }) => {
        const ui = useUI.getState();
        if (active) ui.setImportProgress({ active, fileName, stage, error: error ?? null });
        else ui.clearImportProgress();
      }),
    [],
  );
}

export function App() {
  const failure = useApp((app) => app.failure);
  const ready = useApp(selectReady);
  const listings = useApp(selectListings);
  const changes = useApp(selectChanges);
  const route = useUI((ui) => ui.route);
  const theme = useEffectiveTheme();
  const welcome = listings === 0 && route === "inventory";

  useEffect(() => startAppMirror(), []);
  useImportProgressMirror();
  useWindowFitting(ready, listings);
  useLeaveGuard(changes > 0);
  useGlobalKeyboard(ready && !welcome, runHeaderImport);

  if (failure !== null) {
    return (
      <div className="startup-error" role="alert">
        Ozlyn could not start: {failure}
      </div>
    );
  }
  if (!ready) return <LoadingScreen />;
  return (
    <TooltipProvider>
      <div className="app-frame">
        <UnsavedBanner />
        <UnreadableBanner />
        <div className="app-frame__body">
          {welcome ? (
            <div data-shell="welcome">
              <WelcomeScreen />
            </div>
          ) : (
            <div data-shell="main">
              <MainLayout />
              <ShortcutsDialog />
            </div>
          )}
        </div>
      </div>
      <ImportOverlay />
      <CommandPalette />
      <ImportDialog />
      <ListingDrawer />
      <Toaster theme={theme} />
    </TooltipProvider>
  );
}
