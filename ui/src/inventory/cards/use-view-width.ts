// The width of an element, padding included, kept up to date while it lives.
import { useEffect, useState, type RefObject } from "react";

export function useViewWidth(element: RefObject<HTMLElement | null>, initial: number): number {
  const [width, setWidth] = useState(initial);
  useEffect(() => {
    const target = element.current;
    if (!target || typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver((entries) => {
      const entry = entries[entries.length - 1];
      if (!entry) return;
      setWidth(entry.borderBoxSize?.[0]?.inlineSize ?? entry.contentRect.width);
    });
    observer.observe(target, { box: "border-box" });
    return () => observer.disconnect();
  }, [element]);
  return width;
}
