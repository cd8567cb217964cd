import { describe, expect, it } from "vitest";
import { dayHeading } from "./day-heading";

// Local times throughout: the store groups by the local calendar date.
const at = (year: number, month: number, day: number, hour = 12, minute = 0) => new Date(year, month - 1, day, hour, minute);

describe("dayHeading", () => {
  it.each([
    ["the same day, just after midnight", "2026-12-13", at(2026, 12, 13, 0, 1), "Today"],
    ["the same day, just before midnight", "2026-12-13", at(2026, 12, 13, 23, 59), "Today"],
    ["the day before, seen just after midnight", "2026-12-12", at(2026, 12, 13, 0, 1), "Yesterday"],
    ["two days back", "2026-12-11", at(2026, 12, 13), "Fri, Dec 11"],
    ["across a year", "2025-12-31", at(2026, 1, 1), "Yesterday"],
    ["a week back across a month", "2026-11-28", at(2026, 12, 5), "Sat, Nov 28"],
    ["a future day (a clock set back)", "2026-12-14", at(2026, 12, 13), "Mon, Dec 14"],
  ])("%s", (_name, date, now, heading) => {
    expect(dayHeading(date, "2026-12-13T12:00:00.000Z", now)).toBe(heading);
  });

  it.each([
    ["no date from the store", null],
    ["a date of another form", "13/12/2026"],
  ])("heads a group with its timestamp as written when there is %s", (_name, date) => {
    expect(dayHeading(date, "yesterday-ish", at(2026, 12, 13))).toBe("yesterday-ish");
  });

  it.each([
    ["the night the clocks go forward (a 23-hour day)", "2026-03-08", [2026, 3, 9, 0, 30], "Yesterday"],
    ["the day before that night", "2026-03-07", [2026, 3, 9, 0, 30], "Sat, Mar 7"],
    ["the night the clocks go back (a 25-hour day)", "2026-11-01", [2026, 11, 2, 23, 30], "Yesterday"],
  ] as const)("counts calendar days, not 24-hour spans: %s", (_name, date, now, heading) => {
    const zone = process.env.TZ;
    process.env.TZ = "America/New_York";
    try {
      expect(dayHeading(date, "", at(now[0], now[1], now[2], now[3], now[4]))).toBe(heading);
    } finally {
      if (zone === undefined) delete process.env.TZ;
      else process.env.TZ = zone;
    }
  });
});
