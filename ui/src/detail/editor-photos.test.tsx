import { describe, expect, it } from "vitest";
import { buttonNamed, click, toastTexts } from "../test-support/app-harness";
import { listingDetail } from "../test-support/detail-fixture";
import { control, drag, openEditor, panel, pressKey, tabNamed, typeInto, type Editor } from "../test-support/editor-harness";

let editor: Editor | undefined;
const A = "https://i.example.com/a.jpg";
const B = "https://i.example.com/b.jpg";
const C = "https://i.example.com/c.jpg";
const photosOf = (photos: string[]) => listingDetail({ photos, photoCount: photos.length, canAddPhoto: photos.length < 24 });
const full = Array.from({ length: 24 }, (_v, n) => `https://i.example.com/${n}.jpg`);
const stagedImages = (...lists: string[][]) => lists.map((value) => ({ listingId: "l1", fieldPath: "images", value }));

async function openPhotos(photos: string[], staged?: () => boolean) {
  editor = await openEditor(() => photosOf(photos), staged);
  await click(tabNamed("Photos"));
}

const addressField = () => control<HTMLInputElement>("input[aria-label='Photo URL']");
const addButton = () => buttonNamed(panel(), "Add");

// Enter, since it also answers while the Add button is disabled.
async function addPhoto(text: string) {
  await typeInto(addressField(), text);
  await pressKey(addressField(), "Enter");
}

describe("adding a photo", () => {
  it.each([
    ["an ftp address", [A], "ftp://files.example.com/a.jpg", [["error", "Enter a full image URL starting with http:// or https://"]]],
    ["the same address again", [A], A, [["info", "That photo is already on this listing."]]],
    ["a 25th photo", full, B, [["error", "eBay allows up to 24 photos per listing. Remove one before adding another."]]],
    ["an empty field", [A], "   ", []],
  ])("refuses %s with its message and stages nothing", async (_name, photos, text, toasts) => {
    await openPhotos(photos);
    await addPhoto(text);
    expect(editor!.staged()).toEqual([]);
    expect(toastTexts()).toEqual(toasts);
    expect(addressField().value).toBe(text);
  });

  it.each([
    ["Enter", () => pressKey(addressField(), "Enter")],
    ["the Add button", () => click(addButton())],
  ])("stages the list with the new address on %s and empties the field", async (_name, add) => {
    await openPhotos([A]);
    await typeInto(addressField(), ` ${B} `);
    await add();
    expect(editor!.staged()).toEqual(stagedImages([A, B]));
    expect(addressField().value).toBe("");
  });

  it("keeps the typed address when the store refuses the list", async () => {
    await openPhotos([A], () => false);
    await addPhoto(B);
    expect(editor!.staged()).toEqual(stagedImages([A, B]));
    expect(addressField().value).toBe(B);
  });

  it.each([
    ["an http address and room is enabled", [A], "HTTP://i.example.com/x.jpg", false],
    ["a text that is not yet an address is disabled", [A], "i.example.com", true],
    ["24 photos is disabled", full, B, true],
  ])("Add with %s", async (_name, photos, text, disabled) => {
    await openPhotos(photos);
    await typeInto(addressField(), text);
    expect(addButton().disabled).toBe(disabled);
  });
});

describe("the photo tiles", () => {
  it("shows the count heading and numbered, named tiles", async () => {
    await openPhotos([A, B]);
    expect(panel().textContent).toContain("Photos (2/24)");
    expect([...panel().querySelectorAll("img")].map((img) => img.alt)).toEqual(["Photo 1", "Photo 2"]);
  });

  it("says why there are no photos", async () => {
    await openPhotos([]);
    expect(panel().textContent).toContain("No photo URLs in this report");
    expect(panel().textContent).toContain("Photos (0/24)");
  });

  it("stages the list without a removed photo", async () => {
    await openPhotos([A, B, C]);
    await click(buttonNamed(panel(), "Remove photo 2"));
    expect(editor!.staged()).toEqual(stagedImages([A, C]));
  });

  it("stages every step of a drag from the list of the step before", async () => {
    await openPhotos([A, B, C]);
    const tiles = () => [...panel().querySelectorAll(".detail-photo")];
    await drag(tiles()[0], "dragstart");
    await drag(tiles()[2], "dragenter");
    expect(tiles()[2].hasAttribute("data-dragging")).toBe(true);
    await drag(tiles()[1], "dragenter");
    await drag(tiles()[1], "dragenter");
    await drag(tiles()[1], "dragend");
    expect(editor!.staged()).toEqual(stagedImages([B, C, A], [B, A, C]));
    expect(tiles().some((tile) => tile.hasAttribute("data-dragging"))).toBe(false);
  });
});
