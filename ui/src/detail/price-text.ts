// Reading the prices people type into the money editors, the same way the core reads them:
// currency signs, white space, thousands separators and a decimal comma are accepted. Amounts
// stay decimal texts throughout, so no binary rounding creeps into a price.

const IGNORED = /[\s$£¥€]/gu;
const DECIMAL_COMMA = /^-?\d+,\d{1,2}$/;
const POINTS_THEN_DECIMAL_COMMA = /^-?\d{1,3}(?:\.\d{3})+,\d+$/;
const PLAIN_NUMBER = /^-?(?:\d+|\d*\.\d+)$/;

function resolveCommas(text: string): string | null {
  if (!text.includes(",")) return text;
  const lastPoint = text.lastIndexOf(".");
  if (lastPoint < 0 && DECIMAL_COMMA.test(text)) return text.replace(",", ".");
  // A comma after the last point is a decimal comma under thousands points; points that do
  // not group thousands make the text no price rather than a guess a thousandfold off.
  if (lastPoint >= 0 && text.lastIndexOf(",") > lastPoint) {
    return POINTS_THEN_DECIMAL_COMMA.test(text) ? text.replaceAll(".", "").replace(",", ".") : null;
  }
  return text.replaceAll(",", "");
}

// The amount as a plain decimal text ("1234.5"), or null when the text is no price.
export function parsePrice(text: string): string | null {
  const cleaned = text.replace(IGNORED, "");
  if (cleaned === "") return null;
  const resolved = resolveCommas(cleaned);
  return resolved !== null && PLAIN_NUMBER.test(resolved) ? resolved : null;
}

// A plain decimal text written with two decimals, halves rounded away from zero.
function twoDecimals(amount: string): string {
  const negative = amount.startsWith("-");
  const [whole, fraction = ""] = (negative ? amount.slice(1) : amount).split(".");
  const padded = fraction.padEnd(3, "0");
  let cents = BigInt((whole || "0") + padded.slice(0, 2));
  if (padded[2] >= "5") cents += 1n;
  const digits = cents.toString().padStart(3, "0");
  const sign = negative && cents !== 0n ? "-" : "";
  return `${sign}${digits.slice(0, -2)}.${digits.slice(-2)}`;
}

// The money text a price editor stages for what was typed, or null when it is no price.
export function moneyText(text: string): string | null {
  const amount = parsePrice(text);
  return amount === null ? null : twoDecimals(amount);
}
