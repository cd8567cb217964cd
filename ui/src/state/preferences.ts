// The web view's per-user preferences store (a string key-value store that outlives the run),
// where the interface keeps what is not inventory: column layout, theme, the safety note. A page
// without one, or one that refuses access, gets nothing; callers then keep their choice for the
// run only.
export type PreferenceStore = Pick<Storage, "getItem" | "setItem">;

export function preferenceStore(): PreferenceStore | undefined {
  try {
    return globalThis.localStorage ?? undefined;
  } catch {
    return undefined;
  }
}
