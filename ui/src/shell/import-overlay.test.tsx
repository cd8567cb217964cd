import { act } from "react";
import { describe, expect, it } from "vitest";
import { useUI, type ImportStage } from "../state/ui-state";
import { ImportOverlay, stageWord } from "./import-overlay";
import { mount, resetStores, type Mounted } from "../test-support/app-harness";

let view: Mounted | undefined;
describe("ImportOverlay", () => {
  it.each<[ImportStage, string]>([
    ["parsing", "Parsing"],
    ["mapping", "Mapping"],
    ["committing", "Committing"],
  ])("shows the file and the stage %s as %s", async (stage, word) => {
    resetStores();
    useUI.getState().setImportProgress({ active: true, fileName: "seller-hub.csv", stage });
    view = await mount(<ImportOverlay />);
    expect(view.container.querySelector(".import-overlay__file")?.textContent).toBe("Importing seller-hub.csv…");
    expect(view.container.querySelector(".import-overlay__stage")?.textContent).toBe(word);
  });

  it("covers the window only while an import is active", async () => {
    resetStores();
    view = await mount(<ImportOverlay />);
    expect(view.container.querySelector(".import-overlay")).toBeNull();
    await act(async () => useUI.getState().setImportProgress({ active: true, fileName: "a.xlsx" }));
    expect(view.container.querySelector("[role=status]")?.textContent).toContain("Importing a.xlsx…");
    await act(async () => useUI.getState().clearImportProgress());
    expect(view.container.querySelector(".import-overlay")).toBeNull();
  });

  it.each([
    ["empty", ""],
    ["one letter", "x"],
  ])("upper-cases the first letter of a stage word that is %s", (_name, stage) => {
    expect(stageWord(stage)).toBe(stage.toUpperCase());
  });
});
