import { beforeEach, describe, expect, it } from "vitest";
import { mount, resetStores, type Mounted } from "../../test-support/app-harness";
import { inventoryResult } from "../../test-support/row-fixtures";
import { StatusBar } from "./status-bar";

let view: Mounted;
beforeEach(() => resetStores());
describe("StatusBar", () => {
  it("shows the query's count and the workspace figures the store gives", async () => {
    const result = inventoryResult(40, [], {
      total: 1200,
      status: { active: 1100, pending: 5, needAttention: 0, value: 1234.5, valueText: "$1,235" },
    });
    view = await mount(<StatusBar result={result} />);
    const parts = view.container.querySelectorAll("footer span:not(.status-bar__workspace)");
    const texts = [...parts].map((s) => s.textContent);
    expect(texts).toEqual(["40 of 1,200 listings visible", "1,100 active", "5 pending", "$1,235 value"]);
  });

  it("stays empty before the first answer", async () => {
    view = await mount(<StatusBar result={null} />);
    expect(view.container.querySelector("footer")?.textContent).toBe("");
  });
});
