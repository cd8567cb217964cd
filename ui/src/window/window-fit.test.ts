import { describe, expect, it, vi } from "vitest";
import { createWindowFitter, fitTargetHeight, type WindowControls } from "./window-fit";

describe("fitTargetHeight", () => {
  it.each([
    ["no listings", 0, null, 600],
    ["five listings", 5, null, 620],
    ["ten listings", 10, null, 880],
    ["eleven listings on a large screen", 11, 1400, 900],
    ["many listings on a large screen", 100_000, 2000, 900],
    ["a work area 700 high, few listings", 1, 700, 600],
    ["a work area 700 high, many listings", 50, 700, 660],
    ["an unknown work area counts as 940", 50, null, 900],
    ["a fractional count is floored", 5.9, null, 620],
    ["a negative count counts as none", -3, null, 600],
    ["a tiny work area still gives at least 600", 20, 300, 600],
  ])("%s", (_name, count, workArea, expected) => {
    expect(fitTargetHeight(count, workArea)).toBe(expected);
  });
});

function fakeWindow(height: number, options: { maximized?: boolean; scale?: number } = {}) {
  const scale = options.scale ?? 1;
  const state = { width: 1200 * scale, height: height * scale };
  const controls: WindowControls = {
    isMaximized: vi.fn(async () => options.maximized ?? false),
    isFullscreen: vi.fn(async () => false),
    scaleFactor: vi.fn(async () => scale),
    innerSize: vi.fn(async () => ({ ...state })),
    currentMonitor: vi.fn(async () => ({
      name: "screen",
      scaleFactor: scale,
      position: { x: 0, y: 0 },
      size: { width: 2560 * scale, height: 1440 * scale },
      workArea: { position: { x: 0, y: 0 }, size: { width: 2560 * scale, height: 1400 * scale } },
    })),
    setLogicalSize: vi.fn(async (width: number, h: number) => {
      state.width = width * scale;
      state.height = h * scale;
      return null;
    }),
  };
  return { controls, state };
}

describe("createWindowFitter", () => {
  it("resizes to the target in logical pixels and keeps the width", async () => {
    const { controls } = fakeWindow(700, { scale: 2 });
    await createWindowFitter(controls).fit(5);
    expect(controls.setLogicalSize).toHaveBeenCalledWith(1200, 620);
  });

  it("only remembers the target when the window is within two pixels of it", async () => {
    const { controls } = fakeWindow(619);
    await createWindowFitter(controls).fit(5);
    expect(controls.setLogicalSize).not.toHaveBeenCalled();
  });

  it("follows the listing count, then stops for good once the user has resized", async () => {
    const { controls, state } = fakeWindow(700);
    const fitter = createWindowFitter(controls);
    await fitter.fit(0);
    expect(state.height).toBe(600);
    await fitter.fit(5);
    expect(state.height).toBe(620);
    state.height = 800; // the user drags the window's edge
    await fitter.fit(10);
    await fitter.fit(0);
    expect(state.height).toBe(800);
    expect(controls.setLogicalSize).toHaveBeenCalledTimes(2);
  });

  it("leaves a maximised window alone", async () => {
    const { controls } = fakeWindow(700, { maximized: true });
    await createWindowFitter(controls).fit(5);
    expect(controls.innerSize).not.toHaveBeenCalled();
    expect(controls.setLogicalSize).not.toHaveBeenCalled();
  });

  it("swallows a failing window command", async () => {
    const { controls } = fakeWindow(700);
    controls.currentMonitor = vi.fn(async () => {
      throw new Error("no monitor");
    });
    await expect(createWindowFitter(controls).fit(5)).resolves.toBeUndefined();
    expect(controls.setLogicalSize).not.toHaveBeenCalled();
  });

  it("drops a result that arrives after the count changed again", async () => {
    const { controls } = fakeWindow(700);
    let release: () => void = () => {};
    const gate = new Promise<void>((resolve) => (release = resolve));
    const slowSize = controls.innerSize;
    controls.innerSize = vi.fn(async () => {
      await gate;
      return slowSize();
    });
    const fitter = createWindowFitter(controls);
    const first = fitter.fit(0);
    const second = fitter.fit(10);
    release();
    await Promise.all([first, second]);
    expect(controls.setLogicalSize).toHaveBeenCalledTimes(1);
    expect(controls.setLogicalSize).toHaveBeenCalledWith(1200, 880);
  });
});
