// Saving and revealing files the host writes after its own save dialog. Cancelling is not
// a failure: it says so plainly. A failure speaks in the save wording, never as a crash.
import { revealItemInDir } from "../api/opener";
import { useToasts, toast } from "./toasts";
import { saveWording } from "./wording";

const SAVE_CANCELLED_TEXT = "Save cancelled. No file was written.";

export interface HostSave {
  fileName: string;
  path: string | null; // null when the user closed the save dialog
}

function saveFailed(error: unknown): void {
  useToasts.getState().show("error", saveWording(error));
}

// The saved file's path, or null when nothing was written.
export async function saveThroughHost(save: () => Promise<HostSave>): Promise<string | null> {
  try {
    const { path } = await save();
    if (path === null) {
      toast.info(SAVE_CANCELLED_TEXT);
      return null;
    }
    return path;
  } catch (error) {
    saveFailed(error);
    return null;
  }
}

export async function revealInFolder(path: string): Promise<void> {
  try {
    await revealItemInDir(path);
  } catch (error) {
    saveFailed(error);
  }
}
