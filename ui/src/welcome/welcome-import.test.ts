import { afterEach, describe, expect, it, vi } from "vitest";
import type { CompleteImport } from "../imports/import-action";
import { useToasts } from "../kit/toasts";
import { useUI } from "../state/ui-state";
import { installTestBridge } from "../test-support/welcome-bridge";
import { importOnWelcome } from "./welcome-import";

const complete: CompleteImport = {
  kind: "complete",
  fileName: "a.csv",
  listings: 0,
  columns: 4,
  warnings: [],
  skipped: 2,
};

describe("importOnWelcome", () => {
  afterEach(() => {
    delete window.__OZLYN__;
  });

  it("hides a shown result before the import answers, then shows the new one", async () => {
    let finish: (value: unknown) => void = () => {};
    installTestBridge({ "plugin:store|importWithProgress": () => new Promise((resolve) => (finish = resolve)) });
    const showResult = vi.fn<(result: CompleteImport | null) => void>();

    const running = importOnWelcome({ name: "a.csv", bytes: new Uint8Array([1]) }, showResult);
    await vi.waitFor(() => expect(showResult.mock.calls).toEqual([[null]]));
    finish(complete);
    await running;
    expect(showResult.mock.calls).toEqual([[null], [complete]]);
  });

  it("shows nothing when the host answers that the file was not taken", async () => {
    installTestBridge({ "plugin:store|importWithProgress": () => ({ kind: "cancelled" }) });
    const showResult = vi.fn<(result: CompleteImport | null) => void>();
    await importOnWelcome({ name: "a.csv", bytes: new Uint8Array([1]) }, showResult);
    expect(showResult.mock.calls).toEqual([[null]]);
    expect(useUI.getState().importDraft).toBeNull();
    expect(useToasts.getState().toasts).toEqual([]);
  });
});
