import { describe, expect, it } from "vitest";
import { buttonNamed, click, toastTexts } from "../test-support/app-harness";
import { listingDetail } from "../test-support/detail-fixture";
import { openEditor, panel, submit, tabNamed, typeInto, type Editor } from "../test-support/editor-harness";

let editor: Editor | undefined;
type Specific = { name: string; value: string; changed: boolean };

async function openSpecifics(specifics: () => Specific[]) {
  editor = await openEditor(() => listingDetail({ itemSpecifics: specifics() }));
  await click(tabNamed("Item specifics"));
}

const field = (placeholder: string) => panel().querySelector<HTMLInputElement>(`input[placeholder='${placeholder}']`)!;

async function addSpecific(name: string, value: string) {
  await typeInto(field("New specific name"), name);
  await typeInto(field("Value"), value);
  await submit(field("Value").form!);
}

describe("item specifics", () => {
  it("lists the specifics in stored order with the changed mark", async () => {
    await openSpecifics(() => [
      { name: "Brand", value: "Apple", changed: false },
      { name: "Model", value: "", changed: true },
    ]);
    const rows = [...panel().querySelectorAll(".detail-specific")].map((row) => row.textContent);
    expect(rows).toEqual(["Brand → Apple", "Model → changed"]);
  });

  it("says when there are none", async () => {
    await openSpecifics(() => []);
    expect(panel().textContent).toContain("No item specifics on this listing.");
  });

  it("stages an empty value when one is removed", async () => {
    await openSpecifics(() => [{ name: "Brand", value: "Apple", changed: false }]);
    await click(buttonNamed(panel(), "Remove Brand"));
    expect(editor!.staged()).toEqual([{ listingId: "l1", fieldPath: "itemSpecs.Brand", value: "" }]);
  });

  it("stages a trimmed new specific and empties both fields", async () => {
    await openSpecifics(() => [{ name: "Brand", value: "", changed: true }]);
    await addSpecific(" Brand ", " Apple ");
    expect(editor!.staged()).toEqual([{ listingId: "l1", fieldPath: "itemSpecs.Brand", value: "Apple" }]);
    expect([field("New specific name").value, field("Value").value]).toEqual(["", ""]);
  });

  it.each([
    ["without a value", "Brand", "  "],
    ["without a name", "", "Apple"],
  ])("refuses a specific %s", async (_name, name, value) => {
    await openSpecifics(() => []);
    await addSpecific(name, value);
    expect(editor!.staged()).toEqual([]);
    expect(toastTexts()).toEqual([["error", "Enter both a specific name and a value."]]);
    expect(field("Value").value).toBe(value);
  });
});
