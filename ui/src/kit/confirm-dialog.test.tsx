import { act } from "react";
import { describe, expect, it, vi } from "vitest";
import { ConfirmDialog, type ConfirmDialogProps } from "./confirm-dialog";
import { buttonNamed, click, render } from "../test-support/render";

function dialog(): HTMLElement | null {
  return document.querySelector("[role=dialog]");
}

describe("ConfirmDialog", () => {
  function show(props: Partial<ConfirmDialogProps> = {}) {
    const onOpenChange = vi.fn();
    const onConfirm = vi.fn();
    render(
      <ConfirmDialog
        open
        onOpenChange={onOpenChange}
        onConfirm={onConfirm}
        title="Clear all pending changes?"
        description="This will permanently remove 1 staged change."
        {...props}
      />,
    );
    return { onOpenChange, onConfirm };
  }

  it("confirming calls the action and leaves the dialog open", () => {
    const { onOpenChange, onConfirm } = show({ confirmLabel: "Clear all changes" });
    click(buttonNamed("Clear all changes"));
    expect(onConfirm).toHaveBeenCalledTimes(1);
    expect(onOpenChange).not.toHaveBeenCalled();
    expect(dialog()).not.toBeNull();
  });

  it("while busy neither button can be pressed", () => {
    const { onOpenChange, onConfirm } = show({ busy: true });
    const cancel = buttonNamed("Cancel");
    const confirm = buttonNamed("Confirm");
    expect([cancel?.disabled, confirm?.disabled]).toEqual([true, true]);
    click(confirm);
    click(cancel);
    expect(onConfirm).not.toHaveBeenCalled();
    expect(onOpenChange).not.toHaveBeenCalled();
  });

  it.each([
    ["the cancel button", () => click(buttonNamed("Cancel"))],
    ["the close button", () => click(buttonNamed("Close"))],
    [
      "Escape",
      () => act(() => void dialog()!.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true }))),
    ],
  ])("%s asks to close without confirming", (_label, close) => {
    const { onOpenChange, onConfirm } = show();
    close();
    expect(onOpenChange).toHaveBeenCalledWith(false);
    expect(onConfirm).not.toHaveBeenCalled();
  });

  it.each([
    ["primary (the default)", undefined, "ui-button--primary", "confirm-dialog__tile--primary"],
    ["danger", "danger" as const, "ui-button--danger", "confirm-dialog__tile--danger"],
  ])("the %s variant colours the confirm button and the icon tile", (_label, variant, buttonClass, tileClass) => {
    show({ variant });
    expect(buttonNamed("Confirm")?.classList.contains(buttonClass)).toBe(true);
    expect(dialog()?.querySelector(".confirm-dialog__tile")?.classList.contains(tileClass)).toBe(true);
  });

  it("names the dialog by its title and describes it by its description", () => {
    show();
    const box = dialog()!;
    const byId = (attribute: string) => document.getElementById(box.getAttribute(attribute) ?? "")?.textContent;
    expect(byId("aria-labelledby")).toBe("Clear all pending changes?");
    expect(byId("aria-describedby")).toBe("This will permanently remove 1 staged change.");
  });

  it("uses the labels it is given", () => {
    show({ cancelLabel: "Keep them", confirmLabel: "Clear all changes" });
    expect(buttonNamed("Keep them")).toBeDefined();
    expect(buttonNamed("Clear all changes")).toBeDefined();
  });
});
