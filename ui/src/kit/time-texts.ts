// The time texts every screen shows: a short US-English date, and how long ago something was.

function dateOf(timestamp: string): Date | undefined {
  const date = new Date(timestamp);
  return Number.isNaN(date.getTime()) ? undefined : date;
}

const SHORT_DATE = new Intl.DateTimeFormat("en-US", { month: "short", day: "numeric", year: "numeric" });

// "Dec 13, 2026" in the local time zone; "Not set" without a timestamp; an unreadable one as it is.
export function shortDate(timestamp: string | null | undefined): string {
  if (timestamp === null || timestamp === undefined) return "Not set";
  const date = dateOf(timestamp);
  return date ? SHORT_DATE.format(date) : timestamp;
}

// "just now", "{m}m ago", "{h}h ago", then the short date from one day on; "" when unreadable.
export function relativeTime(timestamp: string, now: Date = new Date()): string {
  const date = dateOf(timestamp);
  if (!date) return "";
  const seconds = Math.max(0, (now.getTime() - date.getTime()) / 1000);
  if (seconds < 60) return "just now";
  if (seconds < 3600) return `${Math.floor(seconds / 60)}m ago`;
  if (seconds < 86400) return `${Math.floor(seconds / 3600)}h ago`;
  return shortDate(timestamp);
}
