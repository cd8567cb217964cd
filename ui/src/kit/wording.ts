// What an error toast says. A host error is worded by its code (the table in
// errors/error_code.h): a code whose message is written for a person (a rule broken, a thing that
// is gone) shows that message, the others a fixed text. Errors without a code (from the page or
// the browser) are matched by text, the first match winning, and otherwise shown as they are.
import { errorCode, errorText } from "../api/bridge";

type Wording = readonly (readonly [pattern: RegExp, text: string])[];
// A code's fixed wording; a code left out shows the host's message.
type CodeWording = ReadonlyMap<string, string>;

const COULD_NOT_COMPLETE = "Ozlyn couldn’t complete that action. Please try again.";
const NOT_ACCESSIBLE = "Ozlyn couldn’t access that file. Check the folder permissions and try again.";
const NOT_FOUND = "That file could not be found. It may have been moved or renamed.";
const UNREADABLE = "That file couldn’t be read. Use a CSV or XLSX export from eBay Seller Hub.";

export const ERROR_CODE_WORDING: CodeWording = new Map([
  ["internal", COULD_NOT_COMPLETE],
  ["invalid_arguments", COULD_NOT_COMPLETE],
  ["file_not_found", NOT_FOUND],
  ["file_access_denied", NOT_ACCESSIBLE],
  ["file_write_failed", "Ozlyn couldn’t write that file. Check the folder is writable and try again."],
  ["disk_full", "Ozlyn couldn’t save because the disk looks full. Free space and try again."],
  ["inventory_busy", "Another Ozlyn window has this inventory open. Close it and try again."],
  ["storage_failed", "Ozlyn couldn’t update your saved inventory. Please try again."],
]);

const ERROR_WORDING: Wording = [
  [/invoke.*fail|ipc|internal_(error|protocol)|desktop shell/i, COULD_NOT_COMPLETE],
  [/(?:permission|access)\s+denied|eperm|eacces/i, NOT_ACCESSIBLE],
  [/no such file|file not found|not found.*file|enoent/i, NOT_FOUND],
  [/unable to parse|parse error|malformed|invalid csv|could not read/i, UNREADABLE],
];

const SAVE_CANCELLED = "Save cancelled. No file was written.";
const SAVE_NOT_WRITTEN =
  "Ozlyn couldn't write that file. Check the folder is writable and the file isn't open in another app, then try again.";
const SAVE_BLOCKED = "Ozlyn couldn't write there. The folder is read-only or blocked. Try a different folder.";
const SAVE_DISK_FULL = "Ozlyn couldn't save because the disk looks full. Free space and try again.";
const SAVE_BAD_NAME = "That filename couldn't be used. Try a shorter name without special characters.";
const SAVE_FOLDER_GONE = "That folder no longer exists. Choose another folder and save again.";
const SAVE_FALLBACK = "Ozlyn couldn't save that file. Try a different folder or file name and save again.";

export const SAVE_CODE_WORDING: CodeWording = new Map([
  ["file_write_failed", SAVE_NOT_WRITTEN],
  ["file_access_denied", SAVE_BLOCKED],
  ["disk_full", SAVE_DISK_FULL],
  ["invalid_value", SAVE_BAD_NAME],
  ["file_not_found", SAVE_FOLDER_GONE],
]);

const SAVE_WORDING: Wording = [
  [/cancelled|canceled|abort/i, SAVE_CANCELLED],
  [/desktop shell|write.*file|could not write/i, SAVE_NOT_WRITTEN],
  [/denied|permission|eperm|eacces|read-only|readonly/i, SAVE_BLOCKED],
  [/enospc|no space/i, SAVE_DISK_FULL],
  [/enametoolong|invalid|character/i, SAVE_BAD_NAME],
  [/enoent|not found/i, SAVE_FOLDER_GONE],
];

const EMPTY_ERROR = "Something went wrong. Please try again.";

function firstMatch(wording: Wording, message: string): string | undefined {
  return wording.find(([pattern]) => pattern.test(message))?.[1];
}

export function errorWording(error: unknown): string {
  const code = errorCode(error);
  const fixed = code === undefined ? undefined : ERROR_CODE_WORDING.get(code);
  if (fixed !== undefined) return fixed;
  const message = errorText(error);
  if (message === "" || message === "undefined" || message === "null") return EMPTY_ERROR;
  if (code !== undefined) return message;
  return firstMatch(ERROR_WORDING, message) ?? message;
}

export function saveWording(error: unknown): string {
  const code = errorCode(error);
  if (code !== undefined) return SAVE_CODE_WORDING.get(code) ?? SAVE_FALLBACK;
  return firstMatch(SAVE_WORDING, errorText(error)) ?? SAVE_FALLBACK;
}
