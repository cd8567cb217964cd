import { afterEach, describe, expect, it, vi } from "vitest";
import type { HostBridge } from "../api/bridge";
import { revealInFolder, saveThroughHost } from "./save-file";
import { useToasts } from "./toasts";

function shown() {
  return useToasts.getState().toasts.map(({ kind, text }) => ({ kind, text }));
}

function bridgeAnswering(invoke: (cmd: string, args?: unknown) => Promise<unknown>): HostBridge {
  return {
    invoke: vi.fn(invoke) as HostBridge["invoke"],
    transformCallback: vi.fn(() => 1),
    listen: vi.fn(() => () => {}),
    emit: vi.fn(async () => {}),
  };
}

afterEach(() => {
  useToasts.getState().toasts.forEach((item) => useToasts.getState().dismiss(item.id));
});

describe("saveThroughHost", () => {
  it("returns the path the host wrote and says nothing", async () => {
    const path = "/home/seller/revise-2026-12-14.csv";
    await expect(saveThroughHost(async () => ({ fileName: "revise-2026-12-14.csv", path }))).resolves.toBe(path);
    expect(shown()).toEqual([]);
  });

  it("returns null and says the save was cancelled when the user closed the dialog", async () => {
    await expect(saveThroughHost(async () => ({ fileName: "backup.json", path: null }))).resolves.toBeNull();
    expect(shown()).toEqual([{ kind: "info", text: "Save cancelled. No file was written." }]);
  });

  it.each([
    [
      "a read-only folder",
      new Error("EACCES: permission denied"),
      "Ozlyn couldn't write there. The folder is read-only or blocked. Try a different folder.",
    ],
    ["a full disk", "ENOSPC: no space left on device", "Ozlyn couldn't save because the disk looks full. Free space and try again."],
    [
      "a failure no rule knows",
      new Error("the host did not answer"),
      "Ozlyn couldn't save that file. Try a different folder or file name and save again.",
    ],
  ])("returns null and shows the save wording for %s", async (_label, reason, text) => {
    await expect(saveThroughHost(() => Promise.reject(reason))).resolves.toBeNull();
    expect(shown()).toEqual([{ kind: "error", text }]);
  });
});

describe("revealInFolder", () => {
  it("asks the host's opener to show the file", async () => {
    const bridge = bridgeAnswering(async () => undefined);
    window.__OZLYN__ = bridge;
    await revealInFolder("/home/seller/backup.json");
    expect(bridge.invoke).toHaveBeenCalledWith("plugin:opener|reveal_item_in_dir", {
      paths: ["/home/seller/backup.json"],
    });
    expect(shown()).toEqual([]);
  });

  it.each([
    [
      "the host refuses",
      () => (window.__OZLYN__ = bridgeAnswering(() => Promise.reject("ENOENT: no such file or directory"))),
      "That folder no longer exists. Choose another folder and save again.",
    ],
    [
      "the host says the file is gone",
      () =>
        (window.__OZLYN__ = bridgeAnswering(() =>
          Promise.reject({ code: "file_not_found", message: 'opener|reveal_item_in_dir: "/gone/backup.json" does not exist' }),
        )),
      "That folder no longer exists. Choose another folder and save again.",
    ],
    [
      "there is no desktop host",
      () => undefined,
      "Ozlyn couldn't save that file. Try a different folder or file name and save again.",
    ],
  ])("shows the save wording when %s", async (_label, install, text) => {
    install();
    await expect(revealInFolder("/gone/backup.json")).resolves.toBeUndefined();
    expect(shown()).toEqual([{ kind: "error", text }]);
  });
});
