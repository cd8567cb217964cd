import { act } from "react";
import { describe, expect, it } from "vitest";
import { buttonNamed, click } from "../test-support/app-harness";
import { detailField, listingDetail } from "../test-support/detail-fixture";
import {
  control,
  fieldLabelled,
  leave,
  openEditor,
  panel,
  pressKey,
  REVERT,
  storeChanged,
  typeInto,
  type Editor,
} from "../test-support/editor-harness";

let editor: Editor | undefined;
const stagedAs = (fieldPath: string, value: unknown) => [{ listingId: "l1", fieldPath, value }];

async function openWorkspaceDetails() {
  await click(buttonNamed(panel(), "Workspace details Saved in Ozlyn only"));
}

describe("workspace details", () => {
  it("is closed at first and opens on its line", async () => {
    editor = await openEditor(() => listingDetail());
    const toggle = buttonNamed(panel(), "Workspace details Saved in Ozlyn only");
    expect(toggle.getAttribute("aria-expanded")).toBe("false");
    expect(() => fieldLabelled("Title")).toThrow();
    await click(toggle);
    expect(toggle.getAttribute("aria-expanded")).toBe("true");
    expect(fieldLabelled("Title").value).toBe("Apple iPhone 12 64GB Blue");
  });
});

describe("typed field editors", () => {
  const typedAs = (fieldPath: string, text: string) => [{ listingId: "l1", fieldPath, text }];
  // The fake store refuses these texts with the rules' messages, as the real one reads them.
  const REFUSALS: Record<string, string> = {
    abc: "Price is not a valid number",
    "0": "Price must be greater than zero",
    "-5": "Price must be greater than zero",
    "-1": "Quantity must be a non-negative whole number",
    "": "Enter a whole number of 0 or more",
  };
  const refuses = (args: unknown) => {
    const refusal = REFUSALS[(args as { text?: string }).text ?? ""];
    return refusal ? { refusal } : { staged: true };
  };
  const saidAbout = (input: HTMLElement) => {
    const id = input.getAttribute("aria-describedby");
    return id ? document.getElementById(id)?.textContent : undefined;
  };

  it.each([
    ["Price: 19,5 with spaces", "Price", " 19,5 ", typedAs("price", " 19,5 "), " 19,5 ", undefined],
    ["Price: half a cent", "Price", "1.005", typedAs("price", "1.005"), "1.005", undefined],
    ["Price: letters only", "Price", "abc", typedAs("price", "abc"), "abc", "Price is not a valid number"],
    ["Price: zero", "Price", "0", typedAs("price", "0"), "0", "Price must be greater than zero"],
    ["Price: negative", "Price", "-5", typedAs("price", "-5"), "-5", "Price must be greater than zero"],
    ["Price: left untouched", "Price", "249.00", [], "249.00", undefined],
    ["Quantity: 2.5", "Quantity", "2.5", typedAs("quantity", "2.5"), "2.5", undefined],
    ["Quantity: -1", "Quantity", "-1", typedAs("quantity", "-1"), "-1", "Quantity must be a non-negative whole number"],
    ["Quantity: emptied", "Quantity", "", typedAs("quantity", ""), "", "Enter a whole number of 0 or more"],
  ])("%s", async (_name, label, text, calls, shown, said) => {
    editor = await openEditor(() => listingDetail(), refuses);
    const input = fieldLabelled(label);
    await typeInto(input, text);
    await leave(input);
    expect(editor.staged()).toEqual(calls);
    expect([input.value, saidAbout(input), input.getAttribute("aria-invalid")]).toEqual([shown, said, said ? "true" : null]);
  });

  it("forgets the store's reason once the text is typed again", async () => {
    editor = await openEditor(() => listingDetail(), refuses);
    const input = fieldLabelled("Price");
    await typeInto(input, "abc");
    await leave(input);
    expect(saidAbout(input)).toBe("Price is not a valid number");
    await typeInto(input, "ab");
    expect([saidAbout(input), input.getAttribute("aria-invalid")]).toEqual([undefined, null]);
  });

  it("puts the stored price back when a refusal comes without a reason", async () => {
    editor = await openEditor(() => listingDetail(), () => false);
    const input = fieldLabelled("Price");
    await typeInto(input, "249");
    await leave(input);
    expect([input.value, saidAbout(input)]).toEqual(["249.00", undefined]);
  });

  describe("a price cut through a decimal comma", () => {
    const CUT = { before: "$249.00", after: "$19.50" };
    // The store asks unless the cut is confirmed, as the real one does for "19,5" on 249.00.
    const asksFirst = (args: unknown) =>
      (args as { confirmCut?: boolean }).confirmCut ? { staged: true } : { cutToConfirm: CUT };

    async function typeCut() {
      editor = await openEditor(() => listingDetail(), asksFirst);
      const input = fieldLabelled("Price");
      await typeInto(input, "19,5");
      await leave(input);
      return input;
    }

    it("shows the old and new price and stages nothing until asked", async () => {
      const input = await typeCut();
      const question = document.getElementById(input.getAttribute("aria-describedby")!)!;
      expect(question.getAttribute("role")).toBe("alert");
      expect(question.querySelector(".price-cut__change")?.textContent).toBe("$249.00$19.50");
      expect(editor!.staged()).toEqual(typedAs("price", "19,5"));
      // Leaving the field again does not ask a second time.
      await leave(input);
      expect(editor!.staged()).toHaveLength(1);
    });

    it("stages the cut when confirmed", async () => {
      const input = await typeCut();
      await click(buttonNamed(panel(), "Change to $19.50"));
      expect(editor!.staged()).toEqual([...typedAs("price", "19,5"), { listingId: "l1", fieldPath: "price", text: "19,5", confirmCut: true }]);
      expect(input.getAttribute("aria-describedby")).toBeNull();
    });

    it("puts the stored price back when kept", async () => {
      const input = await typeCut();
      await click(buttonNamed(panel(), "Keep $249.00"));
      expect([input.value, input.getAttribute("aria-describedby"), editor!.staged()]).toEqual(["249.00", null, typedAs("price", "19,5")]);
    });
  });

  it("shows what the store staged once it says so", async () => {
    let price = "249.00";
    editor = await openEditor(
      () => listingDetail({}, [detailField("price", { value: price })]),
      () => {
        price = "1.01";
        return true;
      },
    );
    const input = fieldLabelled("Price");
    await typeInto(input, "1.005");
    await leave(input);
    await storeChanged(editor.bridge);
    expect(input.value).toBe("1.01");
  });

  it("commits a price when Enter leaves the field", async () => {
    editor = await openEditor(() => listingDetail());
    const input = fieldLabelled("Price");
    input.focus();
    await typeInto(input, "$1,299");
    await pressKey(input, "Enter");
    expect(editor.staged()).toEqual(typedAs("price", "$1,299"));
  });

  it.each([
    ["clearing a handling time of 1 sends the empty text", 1, typedAs("handlingTime", "")],
    ["leaving an empty handling time untouched sends nothing", null, []],
  ])("%s", async (_name, value, calls) => {
    editor = await openEditor(() => listingDetail({}, [detailField("handlingTime", { value })]));
    await openWorkspaceDetails();
    const input = fieldLabelled("Handling time (days)");
    await typeInto(input, "");
    await leave(input);
    expect(editor.staged()).toEqual(calls);
  });

  it("puts the stored title back when the store refuses the edit", async () => {
    editor = await openEditor(() => listingDetail(), () => false);
    await openWorkspaceDetails();
    const input = fieldLabelled("Title");
    expect(input.maxLength).toBe(80);
    await typeInto(input, "Apple iPhone 12 64GB Blue ");
    await leave(input);
    expect(editor.staged()).toEqual(stagedAs("title", "Apple iPhone 12 64GB Blue"));
    expect(input.value).toBe("Apple iPhone 12 64GB Blue");
  });

  it("shows the stored value again when it changes in the store", async () => {
    let price = "249.00";
    editor = await openEditor(() => listingDetail({}, [detailField("price", { value: price })]));
    const input = fieldLabelled("Price");
    await typeInto(input, "12");
    price = "199.00";
    await storeChanged(editor.bridge);
    expect(input.value).toBe("199.00");
  });
});

describe("choice and switch editors", () => {
  it.each([
    ["a listed condition", "Good", "Good"],
    ["a condition not in the list", "Refurbished by seller", ""],
  ])("shows %s", async (_name, value, shown) => {
    editor = await openEditor(() => listingDetail({}, [detailField("condition", { value })]));
    await openWorkspaceDetails();
    expect(fieldLabelled<HTMLSelectElement>("Condition").value).toBe(shown);
  });

  it("shows the first shipping service for an empty one", async () => {
    editor = await openEditor(() => listingDetail({}, [detailField("shippingService", { value: "" })]));
    await openWorkspaceDetails();
    expect(fieldLabelled<HTMLSelectElement>("Service").value).toBe("USPS Ground Advantage");
  });

  it("stages a picked condition at once", async () => {
    editor = await openEditor(() => listingDetail());
    await openWorkspaceDetails();
    const select = fieldLabelled<HTMLSelectElement>("Condition");
    await act(async () => {
      select.value = "Open box";
      select.dispatchEvent(new Event("change", { bubbles: true }));
    });
    expect(editor.staged()).toEqual(stagedAs("condition", "Open box"));
  });

  it.each([
    ["unlocking a carrier-locked device", false, "Carrier locked", true],
    ["locking an unlocked device", true, "Unlocked", false],
  ])("stages %s", async (_name, value, text, next) => {
    editor = await openEditor(() => listingDetail({}, [detailField("device.unlocked", { value })]));
    await openWorkspaceDetails();
    const toggle = control<HTMLButtonElement>("[role=switch]");
    expect(toggle.parentElement?.textContent).toBe(text);
    await click(toggle);
    expect(editor.staged()).toEqual(stagedAs("device.unlocked", next));
  });

  it("shows no device section without a device record or model", async () => {
    editor = await openEditor(() => listingDetail({ showDeviceSection: false }));
    await openWorkspaceDetails();
    expect(panel().textContent).not.toContain("Device details");
    expect(panel().textContent).toContain("Shipping");
  });
});

describe("changed fields", () => {
  const changedPrice = detailField("price", {
    value: "199.00",
    changed: true,
    importedText: "$249.00",
    currentText: "$199.00",
  });

  it("shows the before/after strip and reverts every price change through the link", async () => {
    let changed = true;
    editor = await openEditor(() => listingDetail({}, changed ? [changedPrice] : []));
    expect(control(".detail-frame__strip").textContent).toBe("Before$249.00$199.00");
    await click(buttonNamed(panel(), "Revert to original value $249.00"));
    expect(editor.bridge.calls(REVERT)).toEqual([{ listingId: "l1", fieldPath: "price" }]);
    changed = false;
    await storeChanged(editor.bridge);
    expect(panel().querySelector(".detail-frame__strip")).toBeNull();
    expect(panel().querySelector(".detail-frame__revert")).toBeNull();
  });

  it.each([
    ["a changed price in error has no revert link but the danger mark", { inError: true }, false, "Has an error"],
    ["a changed price without error has the revert link", {}, true, null],
  ])("%s", async (_name, flags, hasLink, mark) => {
    editor = await openEditor(() => listingDetail({}, [{ ...changedPrice, ...flags }]));
    expect(panel().querySelector(".detail-frame__revert") !== null).toBe(hasLink);
    expect(panel().querySelector("[role=img][aria-label]")?.getAttribute("aria-label") ?? null).toBe(mark);
  });

  it.each([
    ["Cost", "shippingCost"],
    ["Condition", "condition"],
  ])("keeps the revert link on a changed %s in error, as it draws no error mark", async (label, path) => {
    const field = detailField(path, { changed: true, inError: true, importedText: "Before" });
    editor = await openEditor(() => listingDetail({}, [field]));
    await openWorkspaceDetails();
    const frame = fieldLabelled(label).closest(".detail-frame")!;
    expect(frame.querySelector("[role=img]")).toBeNull();
    await click(buttonNamed(frame as HTMLElement, "Revert to original value Before"));
    expect(editor.bridge.calls(REVERT)).toEqual([{ listingId: "l1", fieldPath: path }]);
  });

  it("marks SKU with a warning and shows its hint", async () => {
    editor = await openEditor(() => listingDetail({}, [detailField("sku", { warning: true })]));
    await openWorkspaceDetails();
    const line = fieldLabelled("SKU").closest(".detail-frame")!;
    expect(line.querySelector("[role=img]")?.getAttribute("aria-label")).toBe("Has a warning");
    expect(line.textContent).toContain("Optional");
  });
});
