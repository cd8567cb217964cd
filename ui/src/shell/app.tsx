// The shell: the loading screen until the host has told its name and version, then the main
// layout; a host failure is shown instead of a layout that would pretend all is well.
import { useEffect, useState } from "react";
import { appName, appVersion } from "../api/app";
import { errorText } from "../api/bridge";
import { LoadingScreen } from "./loading-screen";
import { MainLayout } from "./main-layout";

type ShellState =
  | { kind: "loading" }
  | { kind: "ready"; name: string; version: string }
  | { kind: "failed"; message: string };

export function App() {
  const [state, setState] = useState<ShellState>({ kind: "loading" });

  useEffect(() => {
    let live = true;
    Promise.all([appName(), appVersion()]).then(
      ([name, version]) => {
        performance.mark("ozlyn:first-bridge-call");
        if (live) setState({ kind: "ready", name, version });
      },
      (reason: unknown) => {
        if (live) setState({ kind: "failed", message: errorText(reason) });
      },
    );
    return () => {
      live = false;
    };
  }, []);

  if (state.kind === "loading") return <LoadingScreen />;
  if (state.kind === "failed") {
    return (
      <div className="startup-error" role="alert">
        Ozlyn could not start: {state.message}
      </div>
    );
  }
  return <MainLayout name={state.name} version={state.version} />;
}
