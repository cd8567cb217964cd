import { describe, expect, it } from "vitest";
import { addPhoto, canAddPhoto, movePhoto, PHOTO_TEXTS, withoutPhoto, type PhotoAdd } from "./photo-rules";

const A = "https://i.example.com/a.jpg";
const B = "https://i.example.com/b.jpg";
const full = Array.from({ length: 24 }, (_v, n) => `https://i.example.com/${n}.jpg`);

describe("addPhoto", () => {
  it.each<[string, string, string[], PhotoAdd]>([
    ["an empty text does nothing", "   ", [A], { kind: "nothing" }],
    ["an ftp address", "ftp://files.example.com/a.jpg", [], { kind: "error", text: PHOTO_TEXTS.notAnAddress }],
    ["a text without a scheme", "i.example.com/a.jpg", [], { kind: "error", text: PHOTO_TEXTS.notAnAddress }],
    ["a scheme without a host", "https://", [], { kind: "error", text: PHOTO_TEXTS.notAnAddress }],
    ["a javascript address", "javascript:alert(1)", [], { kind: "error", text: PHOTO_TEXTS.notAnAddress }],
    ["the same address again", ` ${A} `, [A], { kind: "info", text: PHOTO_TEXTS.alreadyThere }],
    ["a 25th photo", B, full, { kind: "error", text: PHOTO_TEXTS.full }],
    ["a new address is appended trimmed", ` ${B}\n`, [A], { kind: "stage", images: [A, B] }],
    ["an upper-case scheme", "HTTP://i.example.com/c.jpg", [], { kind: "stage", images: ["HTTP://i.example.com/c.jpg"] }],
  ])("%s", (_name, typed, photos, outcome) => {
    expect(addPhoto(typed, photos)).toEqual(outcome);
  });
});

describe("canAddPhoto", () => {
  it.each([
    ["an http address", "http://x", 0, true],
    ["an upper-case https address with spaces", "  HTTPS://x", 23, true],
    ["with 24 photos", "https://x", 24, false],
    ["an ftp address", "ftp://x", 0, false],
    ["an empty field", "", 0, false],
  ])("%s", (_name, typed, count, enabled) => {
    expect(canAddPhoto(typed, count)).toBe(enabled);
  });
});

describe("photo list edits", () => {
  it.each([
    ["remove the middle photo", () => withoutPhoto(["a", "b", "c"], 1), ["a", "c"]],
    ["remove past the end keeps the list", () => withoutPhoto(["a", "b"], 5), ["a", "b"]],
    ["move the first photo to the third place", () => movePhoto(["a", "b", "c"], 0, 2), ["b", "c", "a"]],
    ["move the last photo to the front", () => movePhoto(["a", "b", "c"], 2, 0), ["c", "a", "b"]],
  ])("%s", (_name, edit, list) => {
    expect(edit()).toEqual(list);
  });
});
