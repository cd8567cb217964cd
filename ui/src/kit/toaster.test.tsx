import { act } from "react";
import { afterEach, describe, expect, it } from "vitest";
import { ConfirmDialog } from "./confirm-dialog";
import { render, type Rendered } from "../test-support/render";
import { Toaster } from "./toaster";
import { toast, useToasts } from "./toasts";

describe("Toaster", () => {
  let view: Rendered | undefined;
  afterEach(() => {
    view?.unmount();
    act(() => useToasts.getState().toasts.forEach((item) => useToasts.getState().dismiss(item.id)));
  });

  it.each([
    ["an error interrupts", () => toast.error(new Error("Disk is on fire")), "alert"],
    ["a success waits its turn", () => toast.success("All changes cleared"), "status"],
    ["a warning waits its turn", () => toast.warning("2 rows skipped"), "status"],
    ["a plain message waits its turn", () => toast.message("Nothing to undo"), "status"],
  ])("%s for assistive technology", (_label, say, role) => {
    view = render(<Toaster theme="dark" />);
    act(() => void say());
    const toasts = view.container.querySelectorAll(".toaster__toast");
    expect(toasts).toHaveLength(1);
    expect(toasts[0].getAttribute("role")).toBe(role);
  });

  it.each(["light", "dark"] as const)("draws the toasts in the %s theme it is given", (theme) => {
    view = render(<Toaster theme={theme} />);
    expect(view.container.querySelector(".toaster")?.getAttribute("data-theme")).toBe(theme);
  });

  it("its dismiss button takes the toast off the queue", () => {
    view = render(<Toaster theme="dark" />);
    act(() => void toast.info("Preset saved"));
    act(() => view!.container.querySelector<HTMLButtonElement>("[aria-label='Dismiss notification']")!.click());
    expect(useToasts.getState().toasts).toEqual([]);
  });

  it("stays announced while a modal dialog hides the rest of the page", () => {
    view = render(
      <>
        <main>Listings</main>
        <Toaster theme="dark" />
        <ConfirmDialog open onOpenChange={() => {}} onConfirm={() => {}} title="Clear all pending changes?" />
      </>,
    );
    act(() => void toast.error(new Error("Disk is full")));
    const hidden = (selector: string) => view!.container.querySelector(selector)?.closest("[aria-hidden=true]") ?? null;
    expect(hidden("main")).not.toBeNull();
    expect(hidden("[role=alert]")).toBeNull();
  });
});
