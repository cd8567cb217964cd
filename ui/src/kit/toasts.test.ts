import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { toast, useToasts, type ToastKind } from "./toasts";

function shown() {
  return useToasts.getState().toasts.map(({ kind, text }) => ({ kind, text }));
}

describe("toasts", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    useToasts.getState().toasts.forEach((item) => useToasts.getState().dismiss(item.id));
    vi.useRealTimers();
  });

  it.each<[ToastKind, (text: string) => number]>([
    ["success", toast.success],
    ["info", toast.info],
    ["warning", toast.warning],
    ["message", toast.message],
  ])("a %s toast shows its text as given", (kind, say) => {
    say("Preset saved");
    expect(shown()).toEqual([{ kind, text: "Preset saved" }]);
  });

  it.each([
    ["an Error from the host", new Error("invoke failed: ipc closed"), "Ozlyn couldn’t complete that action. Please try again."],
    ["a rejected text", "EACCES: permission denied", "Ozlyn couldn’t access that file. Check the folder permissions and try again."],
    ["an empty message", new Error(""), "Something went wrong. Please try again."],
    ["undefined", undefined, "Something went wrong. Please try again."],
    ["a message no rule knows", new Error("The title is too long."), "The title is too long."],
  ])("an error toast for %s says it in the error wording", (_label, error, text) => {
    toast.error(error);
    expect(shown()).toEqual([{ kind: "error", text }]);
  });

  it("keeps the newest three when a fourth arrives", () => {
    ["one", "two", "three", "four"].forEach((text) => toast.info(text));
    expect(shown().map((item) => item.text)).toEqual(["two", "three", "four"]);
  });

  it("lets each remaining toast keep its own time after the oldest was pushed out", () => {
    toast.info("one", { duration: 1000 });
    toast.info("two", { duration: 10_000 });
    toast.info("three", { duration: 2000 });
    toast.info("four", { duration: 3000 });
    vi.advanceTimersByTime(2000);
    expect(shown().map((item) => item.text)).toEqual(["two", "four"]);
    vi.advanceTimersByTime(1000);
    expect(shown().map((item) => item.text)).toEqual(["two"]);
  });

  it.each([
    ["the default of four seconds", undefined, 4000],
    ["a given duration", 1500, 1500],
    ["a long duration", 10_000, 10_000],
  ])("stays for %s and goes right after", (_label, duration, stays) => {
    toast.success("Undo last change", duration === undefined ? undefined : { duration });
    vi.advanceTimersByTime(stays - 1);
    expect(shown()).toHaveLength(1);
    vi.advanceTimersByTime(1);
    expect(shown()).toEqual([]);
  });

  it("dismissing one toast leaves the others", () => {
    toast.info("first");
    const second = toast.warning("second");
    toast.info("third");
    useToasts.getState().dismiss(second);
    expect(shown().map((item) => item.text)).toEqual(["first", "third"]);
  });
});
