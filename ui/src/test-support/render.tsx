// Renders a component into a fresh container for a test, and takes it down again.
import { act, type ReactNode } from "react";
import { createRoot, type Root } from "react-dom/client";
import { trackMounted } from "./setup";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

export interface Rendered {
  container: HTMLDivElement;
  rerender(ui: ReactNode): void;
  unmount(): void;
}

export function render(ui: ReactNode): Rendered {
  const container = document.createElement("div");
  document.body.append(container);
  const root: Root = createRoot(container);
  act(() => root.render(ui));
  return {
    container,
    rerender: (next) => act(() => root.render(next)),
    unmount: trackMounted(() => {
      act(() => root.unmount());
      container.remove();
    }),
  };
}

export function click(element: Element | null | undefined): void {
  if (!element) throw new Error("nothing to click");
  act(() => (element as HTMLElement).click());
}

// The button whose visible text or accessible name is exactly the given one.
export function buttonNamed(name: string, within: ParentNode = document.body): HTMLButtonElement | undefined {
  return [...within.querySelectorAll("button")].find(
    (button) => button.textContent === name || button.getAttribute("aria-label") === name,
  );
}
