// Whether the safety note was dismissed, kept in the web view's preferences store. A store that
// cannot be read counts as not dismissed; one that cannot be written is ignored, so the note
// comes back at a later start.
const KEY = "ozlyn.safetyIntro.v1";
const DISMISSED = "1";

type Preferences = Pick<Storage, "getItem" | "setItem">;

function preferences(): Preferences | undefined {
  try {
    return globalThis.localStorage ?? undefined;
  } catch {
    return undefined;
  }
}

export function safetyNoteDismissed(store: Preferences | undefined = preferences()): boolean {
  try {
    return store?.getItem(KEY) === DISMISSED;
  } catch {
    return false;
  }
}

export function rememberSafetyNoteDismissed(store: Preferences | undefined = preferences()): void {
  try {
    store?.setItem(KEY, DISMISSED);
  } catch {
    // Not remembered: the note shows again next time, which is the safe side.
  }
}
