import { describe, expect, it } from "vitest";
import { errorWording, saveWording } from "./wording";

describe("errorWording", () => {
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

describe("saveWording", () => {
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
