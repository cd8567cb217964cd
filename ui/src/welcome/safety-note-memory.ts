// Whether the safety note was dismissed, kept in the web view's preferences store. A store that
// cannot be read counts as not dismissed; one that cannot be written is ignored, so the note
// comes back at a later start.
import { preferenceStore, type PreferenceStore } from "../state/preferences";

const KEY = "ozlyn.safetyIntro.v1";
const DISMISSED = "1";

export function safetyNoteDismissed(store: PreferenceStore | undefined = preferenceStore()): boolean {
  try {
    return store?.getItem(KEY) === DISMISSED;
  } catch {
    return false;
  }
}

export function rememberSafetyNoteDismissed(store: PreferenceStore | undefined = preferenceStore()): void {
  try {
    store?.setItem(KEY, DISMISSED);
  } catch {
    // Not remembered: the note shows again next time, which is the safe side.
  }
}
