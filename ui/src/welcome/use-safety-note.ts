// The safety note's timing: it opens once, a while after the welcome screen appears, unless it
// was dismissed at an earlier start; leaving the screen before then cancels it. Dismissing acts
// once, so a second click while the note fades out changes nothing.
import { useCallback, useEffect, useRef, useState } from "react";
import { rememberSafetyNoteDismissed, safetyNoteDismissed } from "./safety-note-memory";

const SAFETY_NOTE_DELAY_MS = 700;

export function useSafetyNote(): { open: boolean; dismiss(): void } {
  const [open, setOpen] = useState(false);
  const dismissed = useRef(false);

  useEffect(() => {
    if (safetyNoteDismissed()) return;
    const timer = setTimeout(() => setOpen(true), SAFETY_NOTE_DELAY_MS);
    return () => clearTimeout(timer);
  }, []);

  const dismiss = useCallback(() => {
    if (dismissed.current) return;
    dismissed.current = true;
    rememberSafetyNoteDismissed();
    setOpen(false);
  }, []);

  return { open, dismiss };
}
