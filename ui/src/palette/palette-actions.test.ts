import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { useToasts } from "../kit/toasts";
import { useUI } from "../state/ui-state";
import { installHost } from "../test-support/palette-harness";
import { importFromPalette } from "./palette-actions";

const proposal = { mapping: {}, confidence: 0.4, autoMapped: false, detail: { matched: [], unmatched: [], itemSpecsDetected: 0 } };

type Expected = { route: string; toasts: { kind: string; text: string }[]; draft: string | null };

describe("the palette import", () => {
  beforeEach(() => {
    useUI.setState({ route: "history", importDraft: null });
    useToasts.setState({ toasts: [] });
  });
  afterEach(() => {
    delete window.__OZLYN__;
  });

  it.each<[string, () => unknown, Expected]>([
    [
      "a complete import goes to the listings and says what came in",
      () => ({ kind: "complete", fileName: "a.csv", listings: 12, columns: 9, warnings: [], skipped: 0 }),
      { route: "inventory", toasts: [{ kind: "success", text: "12 listings imported · 9 columns recognized" }], draft: null },
    ],
    [
      "an unrecognised file waits in the mapping dialog on the listings",
      () => ({
        kind: "needsMapping",
        draftId: "d1",
        fileName: "odd.csv",
        columns: ["A"],
        rowCount: 1,
        sampleRows: [["x"]],
        proposal,
      }),
      { route: "inventory", toasts: [], draft: "odd.csv" },
    ],
    [
      "a refused file is an error toast with its text",
      () => ({ kind: "error", fileName: "a.txt", error: "The file has no header row." }),
      { route: "history", toasts: [{ kind: "error", text: "The file has no header row." }], draft: null },
    ],
    [
      "a closed file dialog ends quietly",
      () => ({ kind: "cancelled" }),
      { route: "history", toasts: [], draft: null },
    ],
    [
      "a failure to reach the store is an error toast in plain words",
      () => {
        throw new Error("IPC channel closed");
      },
      {
        route: "history",
        toasts: [{ kind: "error", text: "Ozlyn couldn’t complete that action. Please try again." }],
        draft: null,
      },
    ],
  ])("%s", async (_name, answer, expected) => {
    installHost({ importWithProgress: answer });
    await importFromPalette();

    const ui = useUI.getState();
    expect(ui.route).toBe(expected.route);
    expect(ui.importDraft?.fileName ?? null).toBe(expected.draft);
    expect(useToasts.getState().toasts.map(({ kind, text }) => ({ kind, text }))).toEqual(expected.toasts);
  });
});
