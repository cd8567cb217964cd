// The Imports screen's "Import listing file": the host asks for the file, the store reads it
// into a draft, and the confirmation dialog takes over. Nothing is committed here.
import { useRef, useState } from "react";
import { importFile } from "../api/store";
import { toast } from "../kit/toasts";
import { useApp } from "../state/app-store";
import { useUI } from "../state/ui-state";

export async function openDraftFromFile(): Promise<void> {
  try {
    const outcome = await importFile();
    if (outcome.kind === "cancelled") return;
    const { draftId, fileName, columns, rowCount, sampleRows, proposal } = outcome;
    const ui = useUI.getState();
    ui.openImportDraft({ draftId, fileName, table: { columns, rowCount, sampleRows }, proposal });
    toast.success(`${fileName} is ready. Review the columns before importing.`);
    if (useApp.getState().status?.workspace === "demo") ui.setRoute("inventory");
  } catch (error) {
    toast.error(error);
  }
}

// A second press while a file is being read does nothing.
export function useImportFile(): { busy: boolean; run: () => Promise<void> } {
  const [busy, setBusy] = useState(false);
  const running = useRef(false);
  const run = async () => {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    try {
      await openDraftFromFile();
    } finally {
      running.current = false;
      setBusy(false);
    }
  };
  return { busy, run };
}
