import { describe, expect, it } from "vitest";
import { HostError } from "../api/bridge";
import errorCodeTable from "../../../errors/error_code.h?raw";
import { ERROR_CODE_WORDING, SAVE_CODE_WORDING, errorWording, saveWording } from "./wording";

// The codes the host sends, read from its one table, so a code renamed or dropped there fails here.
function hostErrorCodes(): string[] {
  return [...errorCodeTable.matchAll(/^\s*X\((\w+),/gm)].map((match) => match[1]);
}

describe("the worded codes", () => {
  it("are codes the host's table holds", () => {
    const codes = hostErrorCodes();
    expect(codes).toContain("internal");
    for (const code of [...ERROR_CODE_WORDING.keys(), ...SAVE_CODE_WORDING.keys()]) expect(codes).toContain(code);
  });
});

describe("errorWording of a host error", () => {
  it.each([
    ["internal", "the host could not run the command: bad_alloc", "Ozlyn couldn’t complete that action. Please try again."],
    ["invalid_arguments", 'store|undoChange: "changeId" must be a text', "Ozlyn couldn’t complete that action. Please try again."],
    ["file_not_found", 'reading "/home/seller/x.csv" failed: No such file or directory', "That file could not be found. It may have been moved or renamed."],
    ["file_access_denied", 'opening "/root/x.csv" failed: Permission denied', "Ozlyn couldn’t access that file. Check the folder permissions and try again."],
    ["file_write_failed", "writing failed after 12 bytes: Input/output error", "Ozlyn couldn’t write that file. Check the folder is writable and try again."],
    ["disk_full", "writing failed after 0 bytes: No space left on device", "Ozlyn couldn’t save because the disk looks full. Free space and try again."],
    ["inventory_busy", "the inventory is locked by process 4242", "Another Ozlyn window has this inventory open. Close it and try again."],
    ["storage_failed", "database is locked", "Ozlyn couldn’t update your saved inventory. Please try again."],
    // Codes whose message is written for the seller show it as it is.
    ["not_found", "This import was closed. Choose the file again.", "This import was closed. Choose the file again."],
    ["invalid_value", "Price must be a number.", "Price must be a number."],
    ["refused", "The backup b.json belongs to another inventory.", "The backup b.json belongs to another inventory."],
    ["file_unreadable", "The report names no item ID column.", "The report names no item ID column."],
    ["file_too_large", "Files above 50 MB are not read.", "Files above 50 MB are not read."],
    ["a code this page does not know", "Something new went wrong.", "Something new went wrong."],
  ])("words %s", (code, message, text) => {
    expect(errorWording(new HostError(code, message))).toBe(text);
  });

  it("words by the code before the text, which the fallback table would read otherwise", () => {
    // The text alone would read as a denied file.
    expect(errorWording(new HostError("refused", "Permission denied: the page may not open this"))).toBe(
      "Permission denied: the page may not open this",
    );
    expect(errorWording(new HostError("internal", "No such file"))).toBe("Ozlyn couldn’t complete that action. Please try again.");
  });

  it("reads the bridge's own {code, message} the same way", () => {
    expect(errorWording({ code: "file_not_found", message: "x" })).toBe("That file could not be found. It may have been moved or renamed.");
    expect(errorWording({ code: "not_found", message: "That prepared update is gone. Prepare it again." })).toBe(
      "That prepared update is gone. Prepare it again.",
    );
  });

  it("says something went wrong when a code that shows its message has none", () => {
    expect(errorWording(new HostError("not_found", ""))).toBe("Something went wrong. Please try again.");
  });
});

describe("errorWording of an error without a code", () => {
  it.each([
    ["the bridge failing", "invoke failed: timeout", "Ozlyn couldn’t complete that action. Please try again."],
    ["a host protocol error", "INTERNAL_PROTOCOL broke", "Ozlyn couldn’t complete that action. Please try again."],
    ["a denied file", "Permission   denied (os error 13)", "Ozlyn couldn’t access that file. Check the folder permissions and try again."],
    ["a missing file", "ENOENT: /tmp/x.csv", "That file could not be found. It may have been moved or renamed."],
    ["an unreadable file", "Malformed workbook", "That file couldn’t be read. Use a CSV or XLSX export from eBay Seller Hub."],
    ["the first of two matches", "ipc: no such file", "Ozlyn couldn’t complete that action. Please try again."],
    ["a message nothing matches", "Nothing to export yet.", "Nothing to export yet."],
    ["an empty message", "", "Something went wrong. Please try again."],
    ["the text undefined", "undefined", "Something went wrong. Please try again."],
  ])("words %s", (_name, message, text) => {
    expect(errorWording(message)).toBe(text);
  });

  it("reads an Error's message and any other value as text", () => {
    expect(errorWording(new Error("EACCES"))).toBe("Ozlyn couldn’t access that file. Check the folder permissions and try again.");
    expect(errorWording(null)).toBe("Something went wrong. Please try again.");
    expect(errorWording(undefined)).toBe("Something went wrong. Please try again.");
    expect(errorWording(42)).toBe("42");
  });
});

describe("saveWording of a host error", () => {
  it.each([
    ["file_write_failed", "writing failed after 3 bytes: Input/output error", "Ozlyn couldn't write that file. Check the folder is writable and the file isn't open in another app, then try again."],
    ["file_access_denied", 'writing "/x.json" failed: Read-only file system', "Ozlyn couldn't write there. The folder is read-only or blocked. Try a different folder."],
    ["disk_full", "No space left on device", "Ozlyn couldn't save because the disk looks full. Free space and try again."],
    ["invalid_value", "the chosen file's name is not valid UTF-8; rename it and retry", "That filename couldn't be used. Try a shorter name without special characters."],
    ["file_not_found", '"/gone/backup.json" does not exist', "That folder no longer exists. Choose another folder and save again."],
    // A code the save table does not word: the text is not matched, so "denied" here says nothing.
    ["internal", "access denied by a bug", "Ozlyn couldn't save that file. Try a different folder or file name and save again."],
  ])("words %s", (code, message, text) => {
    expect(saveWording(new HostError(code, message))).toBe(text);
  });
});

describe("saveWording of an error without a code", () => {
  it.each([
    ["a cancelled save", "Save canceled by user", "Save cancelled. No file was written."],
    ["a failed write", "could not write /x/y.csv", "Ozlyn couldn't write that file. Check the folder is writable and the file isn't open in another app, then try again."],
    ["a read-only folder", "Read-only file system", "Ozlyn couldn't write there. The folder is read-only or blocked. Try a different folder."],
    ["a full disk", "No space left on device", "Ozlyn couldn't save because the disk looks full. Free space and try again."],
    ["a bad name", "ENAMETOOLONG", "That filename couldn't be used. Try a shorter name without special characters."],
    ["a vanished folder", "folder not found", "That folder no longer exists. Choose another folder and save again."],
    ["anything else", "", "Ozlyn couldn't save that file. Try a different folder or file name and save again."],
  ])("words %s", (_name, message, text) => {
    expect(saveWording(new Error(message))).toBe(text);
  });
});
