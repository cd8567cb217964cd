import { describe, expect, it } from "vitest";
import { relativeTime, shortDate, storeTimestamp } from "./time-texts";

describe("storeTimestamp", () => {
  it.each([
    ["the store's form", "2026-12-13T12:34:56.789Z", Date.UTC(2026, 11, 13, 12, 34, 56, 789)],
    ["without milliseconds", "2026-12-13T12:34:56Z", Date.UTC(2026, 11, 13, 12, 34, 56)],
    ["a leap day", "2024-02-29T00:00:00.000Z", Date.UTC(2024, 1, 29)],
    ["a year below 100", "0099-01-01T00:00:00.000Z", -59_042_995_200_000],
    ["February 31st", "2026-02-31T00:00:00.000Z", undefined],
    ["hour 24", "2026-12-13T24:00:00.000Z", undefined],
    ["second 60", "2026-12-13T12:00:60.000Z", undefined],
    ["a local time (not the store's form)", "2026-12-13T12:00:00", undefined],
    ["a date alone", "2026-12-13", undefined],
    ["a date in words", "Dec 13, 2026", undefined],
  ])("reads %s", (_name, timestamp, ms) => {
    expect(storeTimestamp(timestamp)?.getTime()).toBe(ms);
  });
});

describe("shortDate", () => {
  it.each([
    ["a timestamp", "2026-12-13T12:00:00.000Z", "Dec 13, 2026"],
    ["no timestamp", undefined, "Not set"],
    ["an unreadable text", "yesterday-ish", "yesterday-ish"],
    ["a date that does not exist, as it is", "2026-02-31T00:00:00.000Z", "2026-02-31T00:00:00.000Z"],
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
