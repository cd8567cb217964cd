// The heading of a day in the History screen, from the local date the store grouped by:
// "Today", "Yesterday", else the date itself ("Sat, Dec 12").

const DAY_MS = 86_400_000;
const LOCAL_DATE = /^(\d{4})-(\d{2})-(\d{2})$/;
const DAY_AND_DATE = new Intl.DateTimeFormat("en-US", { weekday: "short", month: "short", day: "numeric" });

const localMidnight = (date: Date) => new Date(date.getFullYear(), date.getMonth(), date.getDate());

// `date` is the store's local "YYYY-MM-DD", null when the group's timestamp could not be read;
// such a group is headed by the timestamp text as it is, so nothing is dropped or misdated.
export function dayHeading(date: string | null, firstCreatedAt: string, now: Date = new Date()): string {
  const parts = date === null ? null : LOCAL_DATE.exec(date);
  if (!parts) return firstCreatedAt;
  const day = new Date(Number(parts[1]), Number(parts[2]) - 1, Number(parts[3]));
  day.setFullYear(Number(parts[1])); // the Date constructor reads years 0 to 99 as 1900 to 1999
  // Rounded, so a day of 23 or 25 hours around a clock change still counts as one.
  const daysAgo = Math.round((localMidnight(now).getTime() - day.getTime()) / DAY_MS);
  if (daysAgo === 0) return "Today";
  if (daysAgo === 1) return "Yesterday";
  return DAY_AND_DATE.format(day);
}
