// Fits the window's height to the inventory at start and whenever the number of listings
// changes, until the user resizes the window by hand. Failures of the window commands are
// ignored: fitting is a courtesy, never a reason to fail.
import * as hostWindow from "../api/window";

// A listing's row adds this much height to a base that holds the chrome and one empty screen.
const BASE_HEIGHT = 360;
const ROW_HEIGHT = 52;
const MIN_HEIGHT = 600;
const MAX_HEIGHT = 900;
// Room left below the window on the monitor's work area.
const WORK_AREA_MARGIN = 40;
const UNKNOWN_WORK_AREA = 940;
// A height further than this from the one we chose means the user resized the window.
const USER_RESIZE_SLACK = 20;
// Closer than this to the target is close enough; resizing would only flicker.
const SETTLED_SLACK = 2;

export function fitTargetHeight(listingCount: number, workAreaHeight: number | null): number {
  const count = Math.max(0, Math.floor(Number.isFinite(listingCount) ? listingCount : 0));
  const workArea = workAreaHeight ?? UNKNOWN_WORK_AREA;
  return Math.min(
    Math.max(MIN_HEIGHT, BASE_HEIGHT + ROW_HEIGHT * count),
    MAX_HEIGHT,
    Math.max(MIN_HEIGHT, Math.floor(workArea) - WORK_AREA_MARGIN),
  );
}

type WindowCommand = "isMaximized" | "isFullscreen" | "scaleFactor" | "innerSize" | "currentMonitor" | "setLogicalSize";
export type WindowControls = { [Command in WindowCommand]: (typeof hostWindow)[Command] };

export type WindowFitter = { fit(listingCount: number): Promise<void> };

// One fitter per run: it remembers the height it last chose and whether fitting has stopped.
export function createWindowFitter(controls: WindowControls = hostWindow): WindowFitter {
  let chosenHeight: number | null = null;
  let stopped = false;
  let latestCount: number | null = null;

  async function fitOnce(listingCount: number): Promise<void> {
    const stale = () => latestCount !== listingCount;
    if (stopped || (await controls.isMaximized()) || (await controls.isFullscreen())) return;
    const [monitor, scale, inner] = await Promise.all([
      controls.currentMonitor(),
      controls.scaleFactor(),
      controls.innerSize(),
    ]);
    if (stale()) return;
    const ratio = scale > 0 ? scale : 1;
    const width = inner.width / ratio;
    const height = inner.height / ratio;
    if (chosenHeight !== null && Math.abs(height - chosenHeight) > USER_RESIZE_SLACK) {
      stopped = true;
      return;
    }
    const monitorRatio = monitor && monitor.scaleFactor > 0 ? monitor.scaleFactor : ratio;
    const workArea = monitor ? monitor.workArea.size.height / monitorRatio : null;
    const target = fitTargetHeight(listingCount, workArea);
    if (Math.abs(height - target) > SETTLED_SLACK) await controls.setLogicalSize(Math.round(width), target);
    chosenHeight = target;
  }

  return {
    async fit(listingCount) {
      latestCount = listingCount;
      try {
        await fitOnce(listingCount);
      } catch {
        // ignored: the window keeps its size
      }
    },
  };
}
