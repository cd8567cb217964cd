import { act } from "react";
import { describe, expect, it } from "vitest";
import { useApp } from "../state/app-store";
import { useUI, type Route } from "../state/ui-state";
import { sidebarCountsText } from "./sidebar-footer";
import { Sidebar } from "./sidebar";
import { buttonNamed, click, hasButtonNamed, mount, resetStores, storeStatus, type Mounted } from "../test-support/app-harness";

let view: Mounted | undefined;
const currentItems = (scope: ParentNode) =>
  [...scope.querySelectorAll("[aria-current=page]")].map((el) => el.textContent?.trim());

const changesBadge = (scope: ParentNode) =>
  [...scope.querySelectorAll(".sidebar-item")]
    .find((item) => item.textContent?.startsWith("Changes"))
    ?.querySelector(".ui-badge");

describe("sidebar counts line", () => {
  it.each([
    ["no listings", 0, 0, "0 listings · 0 changes"],
    ["under a thousand", 999, 3, "999 listings · 3 changes"],
    ["thousands grouped", 1234, 12, "1,234 listings · 12 changes"],
    ["millions grouped", 1234567, 0, "1,234,567 listings · 0 changes"],
  ])("%s", (_name, listings, changes, text) => {
    expect(sidebarCountsText(listings, changes)).toBe(text);
  });
});

describe("Sidebar", () => {
  it.each<[Route, string]>([
    ["inventory", "Listings"],
    ["imports", "Imports"],
    ["changes", "Changes"],
    ["review", "Export"],
    ["history", "History"],
    ["settings", "Settings"],
  ])("marks only the item of route %s as current", async (route, label) => {
    resetStores();
    useUI.getState().setRoute(route);
    view = await mount(<Sidebar />);
    expect(currentItems(view.container)).toEqual([label]);
  });

  it("sets the route of the clicked item", async () => {
    resetStores();
    view = await mount(<Sidebar />);
    await click(buttonNamed(view.container, "Export"));
    expect(useUI.getState().route).toBe("review");
    expect(currentItems(view.container)).toEqual(["Export"]);
  });

  it.each([
    ["no staged changes", 0, false, null],
    ["staged changes", 7, false, "7"],
    ["staged changes, collapsed", 7, true, null],
  ])("Changes badge with %s", async (_name, changes, collapsed, badge) => {
    resetStores({ changes });
    useUI.setState({ sidebarCollapsed: collapsed });
    view = await mount(<Sidebar />);
    expect(changesBadge(view.container)?.textContent ?? null).toBe(badge);
  });

  it("follows the staged count and the listings of the store mirror", async () => {
    resetStores({ listings: 2500, changes: 0 });
    view = await mount(<Sidebar />);
    expect(view.container.querySelector(".sidebar__footer")?.textContent).toBe("2,500 listings · 0 changes");
    await act(async () => useApp.setState({ status: storeStatus({ listings: 2501, changes: 1 }) }));
    expect(view.container.querySelector(".sidebar__footer")?.textContent).toBe("2,501 listings · 1 change");
    expect(changesBadge(view.container)?.textContent).toBe("1");
  });

  it("collapses to icons and expands again, naming its toggle for what it will do", async () => {
    resetStores({ listings: 3 });
    view = await mount(<Sidebar />);
    const { container } = view;
    expect(container.textContent).toContain("Ozlyn");
    expect(container.querySelector(".sidebar__footer")).not.toBeNull();

    await click(buttonNamed(container, "Collapse sidebar"));
    expect(useUI.getState().sidebarCollapsed).toBe(true);
    expect(hasButtonNamed(container, "Collapse sidebar")).toBe(false);
    expect(container.querySelector(".sidebar__name")).toBeNull();
    expect(container.querySelector(".sidebar__footer")).toBeNull();
    // Icon-only items keep their names for assistive technology.
    expect(hasButtonNamed(container, "Listings")).toBe(true);

    await click(buttonNamed(container, "Expand sidebar"));
    expect(useUI.getState().sidebarCollapsed).toBe(false);
    expect(container.querySelector(".sidebar__footer")?.textContent).toBe("3 listings · 0 changes");
  });
});
