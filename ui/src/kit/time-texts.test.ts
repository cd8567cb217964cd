import { describe, expect, it } from "vitest";
import { relativeTime, shortDate } from "./time-texts";

describe("shortDate", () => {
  it.each([
    ["a timestamp", "2026-12-13T12:00:00.000Z", "Dec 13, 2026"],
    ["no timestamp", undefined, "Not set"],
    ["an unreadable text", "yesterday-ish", "yesterday-ish"],
  ])("gives %s", (_name, timestamp, text) => {
    expect(shortDate(timestamp)).toBe(text);
  });
});

describe("relativeTime", () => {
  const now = new Date("2026-12-14T12:00:00.000Z");
  it.each([
    ["59 seconds ago", "2026-12-14T11:59:01.000Z", "just now"],
    ["a time in the future", "2026-12-14T13:00:00.000Z", "just now"],
    ["exactly one minute ago", "2026-12-14T11:59:00.000Z", "1m ago"],
    ["59 minutes 59 seconds ago", "2026-12-14T11:00:01.000Z", "59m ago"],
    ["one hour ago", "2026-12-14T11:00:00.000Z", "1h ago"],
    ["23 hours 59 minutes ago", "2026-12-13T12:01:00.000Z", "23h ago"],
    ["one day ago", "2026-12-13T12:00:00.000Z", "Dec 13, 2026"],
    ["an unreadable text", "soon", ""],
  ])("gives %s", (_name, timestamp, text) => {
    expect(relativeTime(timestamp, now)).toBe(text);
  });
});
