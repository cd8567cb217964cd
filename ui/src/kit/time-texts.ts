// The time texts every screen shows: a short US-English date, and how long ago something was.
// They read only the timestamps the store writes in its records ("2026-12-13T12:00:00.000Z");
// the store's own reader (state/iso_timestamp.h) is the one for every other form.

const STORE_TIMESTAMP = /^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(?:\.(\d{3}))?Z$/;

// The instant of a store timestamp; undefined for any other text or a date that does not exist.
export function storeTimestamp(timestamp: string): Date | undefined {
  const parts = STORE_TIMESTAMP.exec(timestamp);
  if (!parts) return undefined;
  const [year, month, day, hour, minute, second, ms] = parts.slice(1).map((part) => Number(part ?? 0));
  const date = new Date(Date.UTC(year, month - 1, day, hour, minute, second, ms));
  date.setUTCFullYear(year); // Date.UTC reads years 0 to 99 as 1900 to 1999
  const exists =
    date.getUTCMonth() === month - 1 && date.getUTCDate() === day && hour < 24 && minute < 60 && second < 60;
  return exists ? date : undefined;
}

const SHORT_DATE = new Intl.DateTimeFormat("en-US", { month: "short", day: "numeric", year: "numeric" });

// "Dec 13, 2026" in the local time zone; "Not set" without a timestamp; an unreadable one as it is.
export function shortDate(timestamp: string | null | undefined): string {
  if (timestamp === null || timestamp === undefined) return "Not set";
  const date = storeTimestamp(timestamp);
  return date ? SHORT_DATE.format(date) : timestamp;
}

// "just now", "{m}m ago", "{h}h ago", then the short date from one day on; "" when unreadable.
export function relativeTime(timestamp: string, now: Date = new Date()): string {
  const date = storeTimestamp(timestamp);
  if (!date) return "";
  const seconds = Math.max(0, (now.getTime() - date.getTime()) / 1000);
  if (seconds < 60) return "just now";
  if (seconds < 3600) return `${Math.floor(seconds / 60)}m ago`;
  if (seconds < 86400) return `${Math.floor(seconds / 3600)}h ago`;
  return shortDate(timestamp);
}
