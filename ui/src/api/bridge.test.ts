import { afterEach, describe, expect, it, vi } from "vitest";
import { errorCode, errorText, HostError, invoke, type HostBridge } from "./bridge";

function bridgeRejecting(reason: unknown): HostBridge {
  return {
    invoke: vi.fn(() => Promise.reject(reason)) as HostBridge["invoke"],
    transformCallback: vi.fn(() => 1),
    listen: vi.fn(() => () => {}) as HostBridge["listen"],
    emit: vi.fn(async () => {}),
  };
}

afterEach(() => {
  delete window.__OZLYN__;
});

describe("invoke", () => {
  it("rejects with a HostError carrying the host's code and message", async () => {
    window.__OZLYN__ = bridgeRejecting({ code: "not_found", message: "This import was closed. Choose the file again." });
    const failure = await invoke("plugin:store|commitImport", { draftId: "d1" }).catch((error: unknown) => error);
    expect(failure).toBeInstanceOf(HostError);
    expect(failure).toMatchObject({ code: "not_found", message: "This import was closed. Choose the file again." });
  });

  it("passes on a rejection that did not come from the host as it is", async () => {
    const thrown = new TypeError("Failed to fetch");
    window.__OZLYN__ = bridgeRejecting(thrown);
    await expect(invoke("plugin:app|name")).rejects.toBe(thrown);
  });

  it("sends bytes with their headers, and arguments alone otherwise", async () => {
    const bridge = bridgeRejecting(undefined);
    bridge.invoke = vi.fn(async () => "ok") as HostBridge["invoke"];
    window.__OZLYN__ = bridge;
    const bytes = new Uint8Array([1, 2]);
    await invoke("plugin:store|importFile", bytes, { headers: { "Ozlyn-File-Name": "a.csv" } });
    await invoke("plugin:app|name", { a: 1 });
    expect(vi.mocked(bridge.invoke).mock.calls).toEqual([
      ["plugin:store|importFile", bytes, { headers: { "Ozlyn-File-Name": "a.csv" } }],
      ["plugin:app|name", { a: 1 }],
    ]);
  });

  it("needs the desktop host", async () => {
    await expect(invoke("plugin:app|name")).rejects.toThrow("plugin:app|name needs the desktop host");
  });
});

describe("errorText and errorCode", () => {
  it.each([
    ["a HostError", new HostError("refused", "not now"), "not now", "refused"],
    ["the bridge's own failure", { code: "internal", message: "broken" }, "broken", "internal"],
    ["an Error", new Error("page fault"), "page fault", undefined],
    ["a text", "plain words", "plain words", undefined],
    ["an object without a code", { message: "half" }, "[object Object]", undefined],
    ["nothing", undefined, "undefined", undefined],
  ])("reads %s", (_name, reason, text, code) => {
    expect(errorText(reason)).toBe(text);
    expect(errorCode(reason)).toBe(code);
  });
});
