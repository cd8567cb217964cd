import { act } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { useToasts } from "../../kit/toasts";
import { useUI } from "../../state/ui-state";
import { inventoryRow, rowValues } from "../../test-support/row-fixtures";
import { clickWith, drawTable, rowOf, settle, table, type TableStore } from "../../test-support/table-harness";

afterEach(() => vi.restoreAllMocks());

const listing = inventoryRow("a", {}, { price: "10.00", priceText: "$10.00", quantity: 4 });

const draw = async (store: TableStore) => (await drawTable(store)).bridge;

const field = () => document.querySelector<HTMLInputElement>("input.inline-field");
const valueButton = (kind: "price" | "quantity") => rowOf("a").querySelector<HTMLButtonElement>(`.${kind}-cell`)!;

async function type(text: string) {
  await act(async () => {
    field()!.value = text;
  });
}

async function key(name: string) {
  await act(async () => {
    field()!.dispatchEvent(new KeyboardEvent("keydown", { key: name, bubbles: true, cancelable: true }));
  });
  await settle();
}

async function leave() {
  await act(async () => field()!.blur());
  await settle();
}

type Step = { type?: string; key?: string; leave?: true };

async function run(steps: readonly Step[]) {
  for (const step of steps) {
    if (step.type !== undefined) await type(step.type);
    if (step.key) await key(step.key);
    if (step.leave) await leave();
  }
}

describe("inline price editor", () => {
  it("opens on a click of the value with the current price, without opening the listing", async () => {
    await draw({ rows: [listing] });
    await clickWith(valueButton("price"));
    expect([field()?.value, field()?.step, field()?.min, field()?.getAttribute("aria-label")]).toEqual(["10.00", "0.01", "0", "Price of Listing a"]);
    expect(document.activeElement).toBe(field());
    await clickWith(field()!);
    expect(useUI.getState().activeListingId).toBeNull();
  });

  // The text goes to the store as typed; the store reads it ("1.005" stages 1.01, "2.675"
  // stages 2.68) or refuses it ("", "-3"), as it does for the listing editor.
  it.each([
    { name: "a new price is sent as typed", steps: [{ type: "12.5" }, { leave: true }], sent: ["12.5"] },
    { name: "half a cent is left to the store", steps: [{ type: "1.005" }, { leave: true }], sent: ["1.005"] },
    { name: "a half cent a binary double rounds down", steps: [{ type: "2.675" }, { leave: true }], sent: ["2.675"] },
    { name: "an eighth of a dollar", steps: [{ type: "0.125" }, { leave: true }], sent: ["0.125"] },
    { name: "Enter leaves the field and sends", steps: [{ type: "7" }, { key: "Enter" }], sent: ["7"] },
    { name: "an unchanged price sends nothing", steps: [{ leave: true }], sent: [] },
    { name: "Escape after typing sends nothing", steps: [{ type: "99" }, { key: "Escape" }], sent: [] },
    { name: "an emptied field is sent for the store to refuse", steps: [{ type: "" }, { leave: true }], sent: [""] },
    { name: "a negative price is sent for the store to refuse", steps: [{ type: "-3" }, { leave: true }], sent: ["-3"] },
  ] as { name: string; steps: Step[]; sent: string[] }[])("$name", async ({ steps, sent }) => {
    const bridge = await draw({ rows: [listing] });
    await clickWith(valueButton("price"));
    await run(steps);
    expect(field()).toBeNull();
    expect(bridge.calls("plugin:store|setManualField")).toEqual(sent.map((text) => ({ listingId: "a", fieldPath: "price", text })));
  });

  it("shows the current price again when opened after Escape", async () => {
    await draw({ rows: [listing] });
    await clickWith(valueButton("price"));
    await run([{ type: "55" }, { key: "Escape" }]);
    await clickWith(valueButton("price"));
    expect(field()?.value).toBe("10.00");
  });

  it("keeps its keys from the table's cursor", async () => {
    await draw({ rows: [listing, inventoryRow("b")] });
    await clickWith(valueButton("price"));
    await key("ArrowDown");
    await key("Home");
    expect(table().getAttribute("aria-activedescendant")).toBeNull();
    expect(field()).not.toBeNull();
  });

  it("never stages onto another listing that a store change moved under the editor", async () => {
    const store = { rows: [listing, inventoryRow("b")] };
    const bridge = await draw(store);
    await clickWith(valueButton("price"));
    await type("20");
    store.rows = [inventoryRow("b"), listing];
    await act(async () => bridge.raise("ozlyn:store-changed", { version: 2, slices: ["changes"] }));
    await settle();
    const editorRow = field()?.closest(".table-row")?.textContent ?? null;
    if (field()) await leave();
    const stagedOn = (bridge.calls("plugin:store|setManualField") as { listingId: string }[]).map((call) => call.listingId);
    expect([editorRow === null || editorRow.includes("Listing a"), stagedOn.includes("b")]).toEqual([true, false]);
  });

  it("shows a changed price over the imported one struck through, the stored price on hover", async () => {
    const changed = inventoryRow("a", { priceChanged: true, imported: rowValues({ title: "Listing a", price: "9.00", priceText: "$9.00" }) }, { price: "12.5", priceText: "$12.50" });
    await draw({ rows: [changed] });
    const cell = valueButton("price");
    expect([cell.querySelector("s")?.textContent, cell.querySelector(".price-cell__now--changed")?.textContent, cell.title]).toEqual(["$9.00", "$12.50", "12.5"]);
  });
});

// The field is gone once the store answers, so what it says about a value it did not stage is
// told in a toast.
describe("a typed value the store does not stage", () => {
  it.each([
    { name: "staged", staging: {}, toasts: [] },
    { name: "refused with a reason", staging: { staged: false, refusal: "Price must be greater than zero" }, toasts: [["error", "Price must be greater than zero"]] },
    {
      name: "a price cut to confirm",
      staging: { staged: false, cutToConfirm: { before: "$10.00", after: "$0.50" } },
      toasts: [["warning", "Not changed: $10.00 → $0.50 would cut the price by more than 90 %. Change it in the listing's editor to confirm."]],
    },
  ])("$name", async ({ staging, toasts }) => {
    useToasts.setState({ toasts: [] });
    await draw({ rows: [listing], staging });
    await clickWith(valueButton("price"));
    await run([{ type: "0,5" }, { leave: true }]);
    expect(useToasts.getState().toasts.map((t) => [t.kind, t.text])).toEqual(toasts);
  });
});

describe("inline quantity editor", () => {
  // A fraction is the store's to read: it stages "2.5" as 2, as the listing editor does.
  it.each([
    { name: "a new quantity is sent as typed", typed: "3", sent: ["3"] },
    { name: "a fraction is sent for the store to read", typed: "2.5", sent: ["2.5"] },
    { name: "zero", typed: "0", sent: ["0"] },
    { name: "the same quantity sends nothing", typed: "4", sent: [] },
    { name: "an emptied field is sent for the store to refuse", typed: "", sent: [""] },
  ])("$name", async ({ typed, sent }) => {
    const bridge = await draw({ rows: [listing] });
    await clickWith(valueButton("quantity"));
    expect([field()?.value, field()?.step, field()?.getAttribute("aria-label")]).toEqual(["4", "", "Quantity of Listing a"]);
    await run([{ type: typed }, { leave: true }]);
    expect(bridge.calls("plugin:store|setManualField")).toEqual(sent.map((text) => ({ listingId: "a", fieldPath: "quantity", text })));
    expect(useUI.getState().activeListingId).toBeNull();
  });

  it.each([
    { name: "changed", fields: { quantityChanged: true, imported: rowValues({ title: "Listing a", quantity: 2 }) }, text: "4 (was 2)", changed: true },
    { name: "unchanged", fields: {}, text: "4", changed: false },
  ])("shows a $name quantity", async ({ fields, text, changed }) => {
    await draw({ rows: [inventoryRow("a", fields, { quantity: 4 })] });
    const cell = valueButton("quantity");
    expect([cell.textContent, cell.title, cell.classList.contains("quantity-cell--changed")]).toEqual([text, text, changed]);
    // The quantity is a box of its own, so a narrow column never cuts its first digits.
    expect(cell.querySelector(".quantity-cell__now")?.textContent).toBe("4");
  });
});
