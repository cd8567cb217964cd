import { describe, expect, it } from "vitest";
import { movePhoto, withoutPhoto } from "./photo-rules";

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
