import { describe, expect, it } from "vitest";
import { moneyText, parsePrice } from "./price-text";

describe("parsePrice", () => {
  it.each([
    ["dollar sign and thousands comma", "$1,234.56", "1234.56"],
    ["euro sign with a space", "€ 9.99", "9.99"],
    ["space-grouped with a decimal comma", "1 234,5", "1234.5"],
    ["decimal comma", "12,5", "12.5"],
    ["leading point", ".5", ".5"],
    ["negative whole number", "-3", "-3"],
    ["thousands points before a decimal comma", "1.234,56", "1234.56"],
    ["no-break spaces around", "\u00a019,5\u00a0", "19.5"],
    ["three digits after a lone comma is a thousands comma", "1,234", "1234"],
  ])("reads %s", (_name, text, amount) => {
    expect(parsePrice(text)).toBe(amount);
  });

  it.each([
    ["a trailing point", "5."],
    ["an exponent", "1e3"],
    ["a plus sign", "+5"],
    ["two points", "1.2.3"],
    ["a comma after ungrouped points", "1234.5,6"],
    ["letters", "abc"],
    ["the empty text", ""],
    ["white space alone", "   "],
  ])("refuses %s", (_name, text) => {
    expect(parsePrice(text)).toBeNull();
  });
});

describe("moneyText", () => {
  it.each([
    ["a decimal comma with spaces", " 19,5 ", "19.50"],
    ["a whole number", "12", "12.00"],
    ["a half cent, up", "2.005", "2.01"],
    ["below a half cent, down", "2.004", "2.00"],
    ["a carry into the whole part", "9.995", "10.00"],
    ["a leading point", ".5", "0.50"],
    ["a negative half cent, away from zero", "-1.005", "-1.01"],
    ["a negative amount that rounds to zero", "-0.001", "0.00"],
    ["many digits without binary error", "123456789012.345", "123456789012.35"],
  ])("writes %s", (_name, text, money) => {
    expect(moneyText(text)).toBe(money);
  });

  it("gives nothing for a text that is no price", () => {
    expect(moneyText("twelve")).toBeNull();
  });
});
