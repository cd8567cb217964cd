import { act } from "react";
import { describe, expect, it } from "vitest";
import { installBridge, mount, resetStores, type Mounted } from "../test-support/app-harness";
import { useStoreQuery } from "./use-store-query";

let view: Mounted | undefined;
// Answers are released by hand, in any order.
function pending() {
  const waiting: ((text: string) => void)[] = [];
  const ask = () => new Promise<string>((resolve) => waiting.push(resolve));
  return { ask, answer: (index: number, text: string) => act(async () => waiting[index](text)) };
}

function Probe({ ask, input }: { ask: () => Promise<string>; input: string }) {
  const state = useStoreQuery(ask, ["listings"], [input]);
  return <p>{state.kind === "ready" ? state.value : state.kind}</p>;
}

const shown = () => view?.container.querySelector("p")?.textContent;

describe("useStoreQuery", () => {
  it.each([
    ["older answer last", [1, 0]],
    ["older answer first", [0, 1]],
  ])("after an input change keeps the newest answer: %s", async (_name, order) => {
    resetStores();
    installBridge({});
    const { ask, answer } = pending();
    view = await mount(<Probe ask={ask} input="a" />);
    expect(shown()).toBe("loading");
    await act(async () => view!.rerender(<Probe ask={ask} input="b" />));
    for (const index of order) await answer(index, `answer ${index}`);
    expect(shown()).toBe("answer 1");
  });

  it("asks again on a change of a shown slice and keeps the newest of overlapping answers", async () => {
    resetStores();
    const bridge = installBridge({});
    const { ask, answer } = pending();
    view = await mount(<Probe ask={ask} input="a" />);
    await answer(0, "first");
    await act(async () => bridge.raise("ozlyn:store-changed", { version: 2, slices: ["templates"] }));
    await act(async () => bridge.raise("ozlyn:store-changed", { version: 3, slices: ["listings"] }));
    await act(async () => bridge.raise("ozlyn:store-changed", { version: 4, slices: ["all"] }));
    expect(shown()).toBe("first");
    await answer(2, "third");
    await answer(1, "second");
    expect(shown()).toBe("third");
  });
});
