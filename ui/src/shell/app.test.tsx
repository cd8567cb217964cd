import { act } from "react";
import { createRoot, type Root } from "react-dom/client";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { HostBridge } from "../api/bridge";
import { App } from "./app";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

function fakeBridge(answer: (cmd: string) => Promise<unknown>): HostBridge {
  return {
    invoke: vi.fn((cmd: string) => answer(cmd)) as HostBridge["invoke"],
    transformCallback: vi.fn(() => 1),
    listen: vi.fn(() => () => {}),
    emit: vi.fn(async () => {}),
  };
}

describe("App shell", () => {
  let container: HTMLDivElement;
  let root: Root;

  beforeEach(() => {
    container = document.createElement("div");
    document.body.append(container);
    root = createRoot(container);
  });

  afterEach(() => {
    act(() => root.unmount());
    container.remove();
    delete window.__OZLYN__;
  });

  it("shows the loading screen until the host answers, then the version it sent", async () => {
    let release: () => void = () => {};
    const gate = new Promise<void>((resolve) => (release = resolve));
    const bridge = fakeBridge(async (cmd) => {
      await gate;
      return cmd === "plugin:app|version" ? "9.8.7" : "Ozlyn";
    });
    window.__OZLYN__ = bridge;

    await act(async () => root.render(<App />));
    expect(container.textContent).toBe("Loading Ozlyn…");

    await act(async () => release());
    expect(container.querySelector("[data-testid=app-version]")?.textContent).toBe("9.8.7");
    expect(container.querySelector("h1")?.textContent).toBe("Ozlyn");
    expect(bridge.invoke).toHaveBeenCalledWith("plugin:app|version", undefined);
  });

  it.each([
    ["a refusal text from the host", "command refused: the bridge key is wrong", "command refused: the bridge key is wrong"],
    ["an Error", new Error("the host did not answer"), "the host did not answer"],
  ])("shows the failure when the host rejects with %s", async (_label, reason, shown) => {
    window.__OZLYN__ = fakeBridge(() => Promise.reject(reason));
    await act(async () => root.render(<App />));
    expect(container.querySelector("[role=alert]")?.textContent).toBe(`Ozlyn could not start: ${shown}`);
  });

  it("says that the desktop host is missing when there is no bridge", async () => {
    await act(async () => root.render(<App />));
    expect(container.querySelector("[role=alert]")?.textContent).toContain("needs the desktop host");
  });
});
