import { act } from "react";
import { beforeEach, describe, expect, it } from "vitest";
import { render } from "../test-support/render";
import { useUI } from "../state/ui-state";
import { ShortcutsDialog } from "./shortcuts-dialog";

const byId = (id: string | null) => (id ? document.getElementById(id)?.textContent : undefined);

describe("keyboard shortcuts reference", () => {
  beforeEach(() => {
    useUI.setState({ shortcutsOpen: false });
    render(<ShortcutsDialog />);
  });

  it("is hidden until asked for", () => {
    expect(document.querySelector("[role=dialog]")).toBeNull();
  });

  it("is named and described for assistive technology and lists every shortcut in order", () => {
    act(() => useUI.getState().setShortcutsOpen(true));
    const dialog = document.querySelector("[role=dialog]")!;

    expect(byId(dialog.getAttribute("aria-labelledby"))).toBe("Keyboard shortcuts");
    expect(byId(dialog.getAttribute("aria-describedby"))).toBe("A reference of all available keyboard shortcuts in Ozlyn.");
    const rows = [...dialog.querySelectorAll(".shortcuts__row")].map((row) => [
      row.querySelector("kbd")?.textContent,
      row.querySelector(".shortcuts__label")?.textContent,
    ]);
    expect(rows).toEqual([
      ["Ctrl K", "Open command palette"],
      ["Ctrl I", "Import listings"],
      ["Ctrl Z", "Undo last change"],
      ["G I", "Go to Listings"],
      ["G C", "Go to Changes"],
      ["G R", "Go to Export"],
      ["G H", "Go to History"],
      ["G N", "Go to Imports"],
      ["G S", "Go to Settings"],
      ["↑ ↓", "Navigate table rows"],
      ["Enter", "Open listing details"],
      ["Space", "Toggle selection"],
      ["Esc", "Close drawer / dialog"],
    ]);
  });

  it.each([
    ["Escape", () => document.activeElement!.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true }))],
    ["its close button", () => document.querySelector<HTMLButtonElement>("button[aria-label=Close]")!.click()],
  ])("closes with %s", (_name, close) => {
    act(() => useUI.getState().setShortcutsOpen(true));
    act(close);
    expect(useUI.getState().shortcutsOpen).toBe(false);
    expect(document.querySelector("[role=dialog]")).toBeNull();
  });
});
