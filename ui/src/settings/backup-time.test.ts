import { describe, expect, it } from "vitest";
import { backupTimeText } from "./backup-time";

describe("backupTimeText", () => {
  it.each([
    ["a morning", new Date(2026, 11, 15, 8, 30).toISOString(), "Dec 15, 2026, 8:30:00 AM"],
    ["an afternoon", new Date(2026, 0, 2, 17, 5).toISOString(), "Jan 2, 2026, 5:05:00 PM"],
    ["to the second", new Date(2026, 0, 2, 17, 5, 42).toISOString(), "Jan 2, 2026, 5:05:42 PM"],
    ["the stand-in time of a name without one", "1970-01-01T00:00:00.000Z", "ozlyn-backup-renamed.json"],
    ["a text that is no timestamp", "soon", "ozlyn-backup-renamed.json"],
  ])("shows %s", (_name, createdAt, shown) => {
    expect(backupTimeText({ name: "ozlyn-backup-renamed.json", createdAt })).toBe(shown);
  });
});
