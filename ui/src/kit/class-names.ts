// Joins the class names that are set; the caller's className comes last so it can win.
export function classNames(...names: (string | false | null | undefined)[]): string {
  return names.filter(Boolean).join(" ");
}
