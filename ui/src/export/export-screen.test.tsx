import { act } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { ExportReview } from "../api/store-views";
import { useUI } from "../state/ui-state";
import {
  buttonNamed,
  click,
  hasButtonNamed,
  installBridge,
  mount,
  resetStores,
  toastTexts,
  type FakeBridge,
  type Mounted,
} from "../test-support/app-harness";
import { exportReviewView, noResultRows, preparedRevision, reviewCard } from "../test-support/export-fixture";
import { ExportScreen } from "./export-screen";

type Answers = Parameters<typeof installBridge>[0];

let view: Mounted;
let bridge: FakeBridge;

async function drawScreen(review: ExportReview, more: Answers = {}) {
  bridge = installBridge({
    "plugin:store|exportReview": () => review,
    "plugin:store|resultReportRows": () => noResultRows(),
    ...more,
  });
  view = await mount(<ExportScreen />);
  await vi.waitFor(() => expect(view.container.querySelector("h1, h2")).not.toBeNull());
}

const text = () => view.container.textContent ?? "";

async function prepareNow(more: Answers = {}) {
  await drawScreen(exportReviewView(), {
    "plugin:store|generateRevisionFile": () => preparedRevision(),
    "plugin:store|sanitizeRevisionFileName": (args) => `${(args as { typedName: string }).typedName.replace(/:/g, "-")}`,
    ...more,
  });
  await click(buttonNamed(view.container, "Prepare eBay Update (1 changes)"));
  await vi.waitFor(() => expect(text()).toContain("Update prepared"));
}

beforeEach(() => {
  resetStores();
  useUI.getState().setRoute("review");
  vi.spyOn(HTMLElement.prototype, "clientHeight", "get").mockReturnValue(600);
  vi.spyOn(HTMLElement.prototype, "offsetHeight", "get").mockReturnValue(120);
});
afterEach(() => vi.restoreAllMocks());

describe("Export screen, review", () => {
  it("shows the empty state without changes and leads to the listings", async () => {
    await drawScreen(exportReviewView({ hasChanges: false }, []));
    expect(text()).toContain("Nothing to export yet");
    await click(buttonNamed(view.container, "Go to listings"));
    expect(useUI.getState().route).toBe("inventory");
  });

  it("lists findings, sends Fix to the listing's editor and counts the rest", async () => {
    const findings = [
      { severity: "error" as const, code: "invalid-condition-id", message: "Phone: left out of the update: bad condition", listingId: "ls_7" },
      { severity: "error" as const, code: "duplicate-item-id", message: "Item ID 1 appears 2 times", listingId: null },
    ];
    await drawScreen(
      exportReviewView({
        canPrepare: false,
        readiness: {
          ...exportReviewView().readiness,
          status: "blocked",
          badge: "Blocked",
          statusLine: "Fix the errors below before preparing the file.",
          findings,
          findingCount: 7,
          moreFindingsText: "5 more issues",
        },
      }),
    );
    expect(view.container.querySelector(".preflight--danger")).not.toBeNull();
    expect(text()).toContain("Fix the errors below before preparing the file.");
    expect(text()).toContain("5 more issues");
    // Only a finding that names a listing can be fixed.
    expect(view.container.querySelectorAll(".preflight__fix")).toHaveLength(1);
    expect((buttonNamed(view.container, "Prepare eBay Update (1 changes)") as HTMLButtonElement).disabled).toBe(true);

    await click(view.container.querySelector(".preflight__finding--link")!);
    expect(useUI.getState().route).toBe("inventory");
    expect(useUI.getState().activeListingId).toBe("ls_7");
  });

  it("shows the held and excluded callouts and re-includes every listing", async () => {
    const excluded = reviewCard(2, { excluded: true, toggleLabel: "Include Listing 2 in export" });
    await drawScreen(
      exportReviewView(
        { heldTitle: "2 other staged changes will stay in Ozlyn", excludedTitle: "1 listing excluded", hasExclusions: true },
        [reviewCard(1), excluded],
      ),
      { "plugin:store|clearExclusions": () => ({ ok: true }) },
    );
    expect(text()).toContain("2 other staged changes will stay in Ozlyn");
    expect(text()).toContain("Excluded listings will not be included in the update file.");
    await click(buttonNamed(view.container, "Re-include excluded"));
    expect(bridge.calls("plugin:store|clearExclusions")).toHaveLength(1);
  });

  it("names each card's toggle by what it does and shows its pressed state", async () => {
    const held = reviewCard(2, {
      excluded: true,
      toggleLabel: "Include Listing 2 in export",
      changes: [{ id: "c", field: "title", label: "Title", beforeText: "Old", afterText: "New", exportable: false }],
      pricePreview: null,
    });
    await drawScreen(exportReviewView({}, [reviewCard(1), held]), {
      "plugin:store|toggleExcluded": () => ({ ok: true }),
    });
    const include = buttonNamed(view.container, "Include Listing 2 in export");
    expect(include.getAttribute("aria-pressed")).toBe("true");
    expect(buttonNamed(view.container, "Exclude Listing 1 from export").getAttribute("aria-pressed")).toBe("false");
    expect(include.closest(".review-card")?.textContent).toContain("Stays in Ozlyn");
    expect(include.closest(".review-card")?.textContent).toContain("Excluded");
    expect(view.container.querySelectorAll(".review-card__finding")).toHaveLength(0);
    await click(include);
    expect(bridge.calls("plugin:store|toggleExcluded")).toEqual([{ listingId: "ls_2" }]);
  });

  it("says on the card why the file would leave its listing out", async () => {
    const leftOut = reviewCard(1, {
      findings: [
        { severity: "warning", code: "invalid-condition-id", message: "Listing 1: left out of the update: ConditionID must be a valid eBay condition ID", listingId: "ls_1" },
      ],
    });
    await drawScreen(exportReviewView({}, [leftOut, reviewCard(2)]));
    const findings = view.container.querySelectorAll(".review-card__finding");
    expect(findings).toHaveLength(1);
    expect(findings[0].closest(".review-card")?.textContent).toContain("Listing 1");
    expect(findings[0].textContent).toBe("Listing 1: left out of the update: ConditionID must be a valid eBay condition ID");
    expect(findings[0].querySelector(".preflight__dot--warning")).not.toBeNull();
  });

  it("asks again when the exclusions change", async () => {
    await drawScreen(exportReviewView());
    const asked = bridge.calls("plugin:store|exportReview").length;
    await act(async () => bridge.raise("ozlyn:store-changed", { version: 2, slices: ["exclusions"] }));
    expect(bridge.calls("plugin:store|exportReview").length).toBe(asked + 1);
    await act(async () => bridge.raise("ozlyn:store-changed", { version: 3, slices: ["templates"] }));
    expect(bridge.calls("plugin:store|exportReview").length).toBe(asked + 1);
  });

  it("prepares in the chosen format and reads Preparing… meanwhile", async () => {
    let finish: (value: unknown) => void = () => {};
    await drawScreen(exportReviewView(), {
      "plugin:store|generateRevisionFile": () => new Promise((resolve) => (finish = resolve)),
    });
    const select = view.container.querySelector("select")!;
    await act(async () => {
      select.value = "ozlyn-json";
      select.dispatchEvent(new Event("change", { bubbles: true }));
    });
    await click(buttonNamed(view.container, "Prepare eBay Update (1 changes)"));
    const busy = buttonNamed(view.container, "Preparing…");
    expect(busy.disabled).toBe(true);
    expect(bridge.calls("plugin:store|generateRevisionFile")).toEqual([{ formatId: "ozlyn-json" }]);
    await act(async () => finish(preparedRevision({ format: "ozlyn-json" })));
    expect(text()).toContain("Update prepared");
  });

  it("says why preparing failed and stays on the review", async () => {
    await drawScreen(exportReviewView(), {
      "plugin:store|generateRevisionFile": () => {
        throw Object.assign(new Error("No listings are included in this update"), { code: "invalid_value" });
      },
    });
    await click(buttonNamed(view.container, "Prepare eBay Update (1 changes)"));
    await vi.waitFor(() => expect(toastTexts()).toHaveLength(1));
    expect(toastTexts()[0][0]).toBe("error");
    expect(hasButtonNamed(view.container, "Prepare eBay Update (1 changes)")).toBe(true);
  });
});

describe("Export screen, prepared", () => {
  it("shows the file, its preview and the omitted and excluded lines", async () => {
    await drawScreen(exportReviewView(), {
      "plugin:store|generateRevisionFile": () =>
        preparedRevision({ previewTruncated: true, hasBlockingErrors: true, excludedText: "1 listing was excluded from this file." }),
    });
    await click(buttonNamed(view.container, "Prepare eBay Update (1 changes)"));
    await vi.waitFor(() => expect(text()).toContain("Update prepared"));
    expect(view.container.querySelector("pre")?.textContent).toBe("#INFO,Version=1.0\nAction,ItemID,StartPrice\nRevise,111,12.00\n…");
    expect(text()).toContain("Some listings were omitted due to validation errors. Fix them and regenerate.");
    expect(text()).toContain("1 listing was excluded from this file.");
    expect((view.container.querySelector("#revision-file-name") as HTMLInputElement).value).toBe("ozlyn-revision-2026-03-01.csv");
  });

  it("sanitises the typed name, saves under it and then offers Save again and Reveal", async () => {
    await prepareNow({ "plugin:store|saveRevisionFile": () => ({ fileName: "my-update.csv", path: "/home/s/my-update.csv" }) });
    const field = view.container.querySelector("#revision-file-name") as HTMLInputElement;
    await act(async () => {
      const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!;
      setValue.call(field, "my:update");
      field.dispatchEvent(new Event("input", { bubbles: true }));
    });
    await click(buttonNamed(view.container, "Save revision file"));
    await vi.waitFor(() => expect(hasButtonNamed(view.container, "Save again")).toBe(true));
    expect(bridge.calls("plugin:store|saveRevisionFile")).toEqual([{ revisionId: "rev_1", fileName: "my-update" }]);
    expect(field.value).toBe("my-update");
    expect(toastTexts()).toContainEqual(["success", "Revision saved to /home/s/my-update.csv"]);
    expect(hasButtonNamed(view.container, "Reveal in folder")).toBe(true);
    expect(text()).toContain("saved");
  });

  it("keeps the unsaved state when the save is cancelled", async () => {
    await prepareNow({ "plugin:store|saveRevisionFile": () => ({ fileName: "x.csv", path: null }) });
    await click(buttonNamed(view.container, "Save revision file"));
    await vi.waitFor(() => expect(toastTexts()).toContainEqual(["info", "Save cancelled. No file was written."]));
    expect(hasButtonNamed(view.container, "Save again")).toBe(false);
    await click(buttonNamed(view.container, "No file saved yet"));
    expect(toastTexts()).toContainEqual(["info", "Save the revision file first, then this opens its folder."]);
  });

  it.each([
    ["copies the whole file", true, ["success", "Revision copied to clipboard"]],
    ["says so when the clipboard refuses", false, ["error", "Could not copy to clipboard"]],
  ])("%s", async (_name, accepts, toast) => {
    const writeText = vi.fn(async () => {
      if (!accepts) throw new Error("denied");
    });
    vi.stubGlobal("navigator", { ...navigator, clipboard: { writeText } });
    await prepareNow({ "plugin:store|revisionText": () => ({ fileName: "f.csv", content: "whole file" }) });
    await click(buttonNamed(view.container, "Copy to clipboard"));
    await vi.waitFor(() => expect(toastTexts()).toContainEqual(toast));
    expect(writeText).toHaveBeenCalledWith("whole file");
    vi.unstubAllGlobals();
  });

  it("opens Seller Hub's active listings in the browser", async () => {
    await prepareNow({ "plugin:opener|open_url": () => null });
    await click(buttonNamed(view.container, "Open Seller Hub"));
    expect(bridge.calls("plugin:opener|open_url")).toEqual([{ url: "https://www.ebay.com/sh/lst/active" }]);
  });

  it("reads a result report, says what eBay did and lists what it refused", async () => {
    let rows = noResultRows();
    await prepareNow({
      "plugin:store|importResultFile": () => {
        rows = {
          fileName: "result.csv",
          importedAt: "2026-03-01T11:00:00.000Z",
          count: 2,
          rejectedCount: 1,
          attentionCount: 1,
          from: 0,
          rows: [
            { listingId: "ls_2", itemId: "222", sku: "", title: "Case", status: "rejected", statusText: "Rejected", message: "Price is below the minimum" },
            { listingId: "ls_3", itemId: "333", sku: "C-3", title: "Cable", status: "attention", statusText: "Needs attention", message: null },
          ],
        };
        return { kind: "complete", fileName: "result.csv", total: 3, success: 1, warning: 0, attention: 1, rejected: 1, unreferenced: 0, settledChanges: 1, nothingSent: 0, ambiguousLabels: [] };
      },
      "plugin:store|resultReportRows": () => rows,
    });
    await click(buttonNamed(view.container, "Import result report…"));
    await vi.waitFor(() => expect(toastTexts()).toContainEqual(["success", "1 updated, 1 rejected, 1 need attention"]));
    // The body was empty: the host asked for the file in its own dialog.
    expect(bridge.calls("plugin:store|importResultFile")[0]).toEqual(new Uint8Array(0));

    await act(async () => bridge.raise("ozlyn:store-changed", { version: 2, slices: ["listings", "results"] }));
    await vi.waitFor(() => expect(text()).toContain("Price is below the minimum"));
    expect(text()).toContain("eBay gave no message for this row.");
    expect(text()).toContain("1 rejected · 1 need attention in result.csv");
    await click(view.container.querySelector(".result-rows__row")!);
    expect(useUI.getState().route).toBe("inventory");
    expect(useUI.getState().activeListingId).toBe("ls_2");
  });

  it.each([
    ["a cancelled pick says nothing", () => ({ kind: "cancelled" }), []],
    [
      "an unreadable report says why",
      () => {
        throw Object.assign(new Error("The report names no item ID column"), { code: "file_unreadable" });
      },
      [["error", "The report names no item ID column"]],
    ],
  ])("%s", async (_name, answer, toasts) => {
    await prepareNow({ "plugin:store|importResultFile": answer });
    await click(buttonNamed(view.container, "Import result report…"));
    await vi.waitFor(() => expect(bridge.calls("plugin:store|importResultFile")).toHaveLength(1));
    await act(async () => {});
    expect(toastTexts()).toEqual(toasts);
    expect(buttonNamed(view.container, "Import result report…").disabled).toBe(false);
  });

  it("goes back to the review and forgets the prepared file", async () => {
    await prepareNow();
    await click(buttonNamed(view.container, "Back to review"));
    expect(text()).not.toContain("Update prepared");
    expect(hasButtonNamed(view.container, "Prepare eBay Update (1 changes)")).toBe(true);
  });
});
