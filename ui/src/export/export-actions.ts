// What the prepared view's buttons do. Each says how it went in a toast; none throws.
import { openUrl } from "../api/opener";
import { importResultFile, revisionText, sanitizeRevisionFileName, saveRevisionFile } from "../api/store";
import { revealInFolder, saveThroughHost } from "../kit/save-file";
import { toast, useToasts } from "../kit/toasts";

export const SELLER_HUB_ADDRESS = "https://www.ebay.com/sh/lst/active";

// The name the file will be saved under; the typed text when the store cannot say.
export async function sanitizedName(typed: string, proposed: string): Promise<string> {
  try {
    return await sanitizeRevisionFileName(typed, proposed);
  } catch {
    return typed;
  }
}

// The saved path, or null when nothing was written (cancelled or failed, each already said).
export async function saveRevision(revisionId: string, fileName: string): Promise<string | null> {
  const path = await saveThroughHost(() => saveRevisionFile(revisionId, fileName));
  if (path !== null) toast.success(`Revision saved to ${path}`);
  return path;
}

export async function copyRevision(revisionId: string): Promise<void> {
  try {
    const { content } = await revisionText(revisionId);
    await navigator.clipboard.writeText(content);
    toast.success("Revision copied to clipboard");
  } catch {
    useToasts.getState().show("error", "Could not copy to clipboard");
  }
}

export async function revealRevision(savedPath: string | null): Promise<void> {
  if (savedPath === null) {
    toast.info("Save the revision file first, then this opens its folder.");
    return;
  }
  await revealInFolder(savedPath);
}

// The system browser; the web view's own window when no browser answers.
export async function openSellerHub(): Promise<void> {
  try {
    await openUrl(SELLER_HUB_ADDRESS);
  } catch {
    window.open(SELLER_HUB_ADDRESS, "_blank", "noopener");
  }
}

// True when a report was read; the host's open dialog offers the file.
export async function readResultReport(): Promise<boolean> {
  try {
    const outcome = await importResultFile();
    if (outcome.kind === "cancelled") return false;
    toast.success(`${outcome.success} updated, ${outcome.rejected} rejected, ${outcome.attention} need attention`);
    return true;
  } catch (error) {
    toast.error(error);
    return false;
  }
}
