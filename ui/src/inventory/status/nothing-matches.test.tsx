import { act } from "react";
import { beforeEach, describe, expect, it } from "vitest";
import { buttonNamed, click, mount, resetStores, type Mounted } from "../../test-support/app-harness";
import { defaultFilters, useUI } from "../../state/ui-state";
import { NothingMatches } from "./nothing-matches";

let view: Mounted;
beforeEach(() => resetStores());
describe("NothingMatches", () => {
  it.each([
    [2500, "All 2,500 listings are still here. Your search or filters are hiding them."],
    [1, "All 1 listing is still here. Your search or filters are hiding them."],
  ])("tells the seller all %i listings are still there", async (total, text) => {
    view = await mount(<NothingMatches total={total} />);
    expect(view.container.querySelector(".nothing-matches__title")?.textContent).toBe("Nothing matches your filters");
    expect(view.container.querySelector(".nothing-matches__text")?.textContent).toBe(text);
  });

  it("clears both the search and the filters", async () => {
    view = await mount(<NothingMatches total={3} />);
    await act(async () => {
      useUI.getState().setSearch("zzz");
      useUI.getState().setFilters({ statuses: ["sold"], hasChanges: "yes" });
    });
    await click(buttonNamed(view.container, "Clear search & filters"));
    expect([useUI.getState().search, useUI.getState().filters]).toEqual(["", defaultFilters()]);
  });
});
