// Other parts of the page send the seller to one section of Settings ("backups" from the banner
// of an unreadable inventory): the route changes at once, and the screen scrolls to the section
// once it has drawn it.
import { useEffect } from "react";
import { useUI } from "../state/ui-state";

export type SettingsSectionId = "appearance" | "data" | "backups";

let pending: SettingsSectionId | null = null;

export function openSettingsAt(section: SettingsSectionId): void {
  pending = section;
  useUI.getState().setRoute("settings");
}

// Called by the screen with whether its sections are drawn.
export function useScrollToRequestedSection(drawn: boolean): void {
  useEffect(() => {
    if (!drawn || pending === null) return;
    document.getElementById(pending)?.scrollIntoView({ block: "start" });
    pending = null;
  }, [drawn]);
}
