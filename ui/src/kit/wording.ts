// What an error toast says: the error's message mapped to wording a seller can act on. One
// table for every failed action, one for saving and revealing files; the first match wins.

type Wording = readonly (readonly [pattern: RegExp, text: string])[];

const ERROR_WORDING: Wording = [
  [
    /invoke.*fail|ipc|internal_(error|protocol)|desktop shell/i,
    "Ozlyn couldn’t complete that action. Please try again.",
  ],
  [
    /(?:permission|access)\s+denied|eperm|eacces/i,
    "Ozlyn couldn’t access that file. Check the folder permissions and try again.",
  ],
  [
    /no such file|file not found|not found.*file|enoent/i,
    "That file could not be found. It may have been moved or renamed.",
  ],
  [
    /unable to parse|parse error|malformed|invalid csv|could not read/i,
    "That file couldn’t be read. Use a CSV or XLSX export from eBay Seller Hub.",
  ],
];

const SAVE_WORDING: Wording = [
  [/cancelled|canceled|abort/i, "Save cancelled. No file was written."],
  [
    /desktop shell|write.*file|could not write/i,
    "Ozlyn couldn't write that file. Check the folder is writable and the file isn't open in another app, then try again.",
  ],
  [
    /denied|permission|eperm|eacces|read-only|readonly/i,
    "Ozlyn couldn't write there. The folder is read-only or blocked. Try a different folder.",
  ],
  [
    /enospc|no space/i,
    "Ozlyn couldn't save because the disk looks full. Free space and try again.",
  ],
  [
    /enametoolong|invalid|character/i,
    "That filename couldn't be used. Try a shorter name without special characters.",
  ],
  [/enoent|not found/i, "That folder no longer exists. Choose another folder and save again."],
];

const SAVE_FALLBACK = "Ozlyn couldn't save that file. Try a different folder or file name and save again.";
const EMPTY_ERROR = "Something went wrong. Please try again.";

// The text of any thrown value: an Error's message, anything else turned into text.
function messageOf(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

function firstMatch(wording: Wording, message: string): string | undefined {
  return wording.find(([pattern]) => pattern.test(message))?.[1];
}

export function errorWording(error: unknown): string {
  const message = messageOf(error);
  if (message === "" || message === "undefined" || message === "null") return EMPTY_ERROR;
  return firstMatch(ERROR_WORDING, message) ?? message;
}

export function saveWording(error: unknown): string {
  return firstMatch(SAVE_WORDING, messageOf(error)) ?? SAVE_FALLBACK;
}
