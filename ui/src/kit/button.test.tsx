/// <reference types="node" />
import { readFileSync } from "node:fs";
import { describe, expect, it, vi } from "vitest";
import { BUTTON_SIZE_CLASS, BUTTON_VARIANT_CLASS, Button } from "./button";
import { IconButton } from "./icon-button";
import { click, render, type Rendered } from "../test-support/render";

// Vitest does not load stylesheets, so the rules are read as text.
const buttonCss = readFileSync(`${import.meta.dirname}/button.css`, "utf8");

describe("Button", () => {
  let view: Rendered | undefined;

  const button = () => view!.container.querySelector("button")!;

  it.each([
    ["an enabled button takes the click", false, 1],
    ["a disabled button takes no click", true, 0],
  ])("%s", (_label, disabled, clicks) => {
    const onClick = vi.fn();
    view = render(
      <Button disabled={disabled} onClick={onClick}>
        Save
      </Button>,
    );
    click(button());
    expect(onClick).toHaveBeenCalledTimes(clicks);
  });

  it("is a secondary, medium, plain button unless told otherwise", () => {
    view = render(<Button>Review</Button>);
    expect(button().getAttribute("type")).toBe("button");
    expect([...button().classList]).toEqual(["ui-button", "ui-button--secondary", "ui-button--md"]);
  });

  it("keeps the caller's type and class after its own", () => {
    view = render(
      <Button type="submit" variant="danger" size="lg" className="drawer__save">
        Save
      </Button>,
    );
    expect(button().getAttribute("type")).toBe("submit");
    expect([...button().classList]).toEqual(["ui-button", "ui-button--danger", "ui-button--lg", "drawer__save"]);
  });

  it.each([...Object.entries(BUTTON_VARIANT_CLASS), ...Object.entries(BUTTON_SIZE_CLASS)])(
    "%s has its look in button.css",
    (_name, className) => {
      expect(buttonCss).toMatch(new RegExp(`\\.${className}\\s*[{,:]`));
    },
  );
});

describe("IconButton", () => {
  it("is named and titled by its label", () => {
    const view = render(<IconButton label="Collapse sidebar" icon={<svg />} onClick={() => {}} />);
    const button = view.container.querySelector("button")!;
    expect([button.getAttribute("aria-label"), button.getAttribute("title")]).toEqual([
      "Collapse sidebar",
      "Collapse sidebar",
    ]);
    view.unmount();
  });
});
