import { act, type ReactNode } from "react";
import { beforeEach, describe, expect, it } from "vitest";
import { forgetFailedImagesForTests, hasFailed } from "./failed-images";
import { placeholderSize, Thumbnail, type ThumbnailSize } from "./thumbnail";
import { render } from "../test-support/render";

const PHONE = "https://i.ebayimg.com/phone.jpg";
const CASE = "https://i.ebayimg.com/case.jpg";

const show = (node: ReactNode) => render(node).container;
const failLoading = (container: HTMLElement) =>
  act(() => {
    container.querySelector("img")!.dispatchEvent(new Event("error"));
  });

beforeEach(() => forgetFailedImagesForTests());

describe("Thumbnail", () => {
  it("asks for the image lazily, decoded off the drawing path", () => {
    const img = show(<Thumbnail src={PHONE} size={44} alt="iPhone 13" />).querySelector("img")!;
    expect([img.getAttribute("src"), img.getAttribute("loading"), img.getAttribute("decoding")]).toEqual([
      PHONE,
      "lazy",
      "async",
    ]);
  });

  it.each([
    ["no address", null],
    ["an empty address", ""],
  ])("draws the placeholder for %s", (_name, src) => {
    const tile = show(<Thumbnail src={src} size={32} />);
    expect(tile.querySelector("img")).toBeNull();
    expect(tile.querySelector("svg")).not.toBeNull();
  });

  it("replaces a failed image with the placeholder and never asks for that address again", () => {
    const first = show(<Thumbnail src={PHONE} size={32} />);
    failLoading(first);
    expect(hasFailed(PHONE)).toBe(true);
    expect(first.querySelector("img")).toBeNull();

    const later = show(<Thumbnail src={PHONE} size={80} alt="Phone" />);
    expect(later.querySelector("img")).toBeNull();
    const other = show(<Thumbnail src={CASE} size={80} />);
    expect(other.querySelector("img")?.getAttribute("src")).toBe(CASE);
  });

  it("switches every tile already showing an address once it fails in one of them", () => {
    const table = show(<Thumbnail src={PHONE} size={32} />);
    const drawer = show(<Thumbnail src={PHONE} size={80} />);
    failLoading(table);
    expect(drawer.querySelector("img")).toBeNull();
  });

  it.each([
    ["titled image", PHONE, "Pixel 8", { title: "Pixel 8", hidden: null, role: null, label: null }],
    ["titled placeholder", null, "Pixel 8", { title: "Pixel 8", hidden: null, role: "img", label: "Pixel 8" }],
    ["untitled image", PHONE, undefined, { title: null, hidden: "true", role: null, label: null }],
    ["untitled placeholder", null, undefined, { title: null, hidden: "true", role: null, label: null }],
  ])("names a %s for assistive technology only when it has a title", (_name, src, alt, expected) => {
    const tile = show(<Thumbnail src={src} size={56} alt={alt} />).firstElementChild!;
    expect({
      title: tile.getAttribute("title"),
      hidden: tile.getAttribute("aria-hidden"),
      role: tile.getAttribute("role"),
      label: tile.getAttribute("aria-label"),
    }).toEqual(expected);
  });

  it.each<[ThumbnailSize, number]>([
    [32, 13],
    [44, 18],
    [56, 24],
    [80, 34],
  ])("a %i px tile has a %i px placeholder drawing", (size, drawing) => {
    expect(placeholderSize(size)).toBe(drawing);
    const tile = show(<Thumbnail src={null} size={size} />);
    expect((tile.firstElementChild as HTMLElement).style.width).toBe(`${size}px`);
    expect(tile.querySelector("svg")!.getAttribute("width")).toBe(String(drawing));
  });

  it("keeps the drawing at least 12 px for tiles smaller than the offered sizes", () => {
    expect(placeholderSize(20)).toBe(12);
  });
});
