import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createGlobalKeyHandler, GO_TO_WINDOW_MS, type GlobalKeyActions } from "./global-keys";

type KeyStroke = { key: string; ctrl?: boolean; meta?: boolean; alt?: boolean; shift?: boolean; target?: EventTarget | null };

function keyEvent(stroke: KeyStroke) {
  return {
    key: stroke.key,
    ctrlKey: stroke.ctrl ?? false,
    metaKey: stroke.meta ?? false,
    altKey: stroke.alt ?? false,
    shiftKey: stroke.shift ?? false,
    target: stroke.target ?? document.body,
    preventDefault: vi.fn(),
  };
}

function setup(options: { paletteOpen?: boolean; mainLayout?: boolean; undoWentDown?: boolean } = {}) {
  const actions: GlobalKeyActions = {
    goTo: vi.fn(),
    isPaletteOpen: () => options.paletteOpen ?? false,
    openPalette: vi.fn(),
    isMainLayoutShown: () => options.mainLayout ?? true,
    openShortcuts: vi.fn(),
    runImport: vi.fn(),
    undoLast: vi.fn(async () => options.undoWentDown ?? true),
    say: vi.fn(),
  };
  const handler = createGlobalKeyHandler(actions);
  const press = (...strokes: KeyStroke[]) => strokes.map((stroke) => {
    const event = keyEvent(stroke);
    handler.handle(event);
    return event;
  });
  return { actions, press, handler };
}

const textInput = () => Object.assign(document.createElement("input"), { type: "text" });

describe("the go-to prefix", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it.each([
    ["i", "inventory"],
    ["n", "imports"],
    ["c", "changes"],
    ["r", "review"],
    ["h", "history"],
    ["s", "settings"],
    ["I", "inventory"],
  ])("g then %s goes to %s", (second, route) => {
    const { actions, press } = setup();
    const [g, next] = press({ key: "g" }, { key: second, shift: second !== second.toLowerCase() });
    expect(g.preventDefault).toHaveBeenCalled();
    expect(next.preventDefault).toHaveBeenCalled();
    expect(actions.goTo).toHaveBeenCalledWith(route);
  });

  it("ignores another character and still goes on a following key within the window", () => {
    const { actions, press } = setup();
    press({ key: "g" }, { key: "x" });
    expect(actions.goTo).not.toHaveBeenCalled();
    press({ key: "i" });
    expect(actions.goTo).toHaveBeenCalledWith("inventory");
  });

  it("takes the second key from every other shortcut", () => {
    const { actions, press } = setup();
    press({ key: "g" }, { key: "/" }, { key: "?" });
    expect(actions.openPalette).not.toHaveBeenCalled();
    expect(actions.openShortcuts).not.toHaveBeenCalled();
  });

  it.each([["Escape"], ["Backspace"]])("%s closes the window", (closing) => {
    const { actions, press } = setup();
    press({ key: "g" }, { key: closing }, { key: "i" });
    expect(actions.goTo).not.toHaveBeenCalled();
  });

  it("closes after two seconds", () => {
    const { actions, press } = setup();
    press({ key: "g" });
    vi.advanceTimersByTime(GO_TO_WINDOW_MS);
    press({ key: "i" });
    expect(actions.goTo).not.toHaveBeenCalled();
  });

  it.each([
    ["Shift+G", { key: "G", shift: true }],
    ["Ctrl+g", { key: "g", ctrl: true }],
    ["Alt+g", { key: "g", alt: true }],
    ["g typed into a text field", { key: "g", target: textInput() }],
    ["g typed into a text area", { key: "g", target: document.createElement("textarea") }],
  ])("%s does not open the window", (_name, stroke: KeyStroke) => {
    const { actions, press } = setup();
    const [g] = press(stroke, { key: "i" });
    expect(g.preventDefault).not.toHaveBeenCalled();
    expect(actions.goTo).not.toHaveBeenCalled();
  });

  it("counts a checkbox as no text field", () => {
    const { actions, press } = setup();
    const box = Object.assign(document.createElement("input"), { type: "checkbox" });
    press({ key: "g", target: box }, { key: "c" });
    expect(actions.goTo).toHaveBeenCalledWith("changes");
  });
});

describe("undo", () => {
  it.each([
    ["the count went down", true, "success", "Undo last change"],
    ["nothing was undone", false, "message", "Nothing to undo"],
  ])("Ctrl+Z when %s", async (_name, wentDown, kind, text) => {
    const { actions, press } = setup({ undoWentDown: wentDown });
    const [z] = press({ key: "z", ctrl: true, target: textInput() });
    expect(z.preventDefault).toHaveBeenCalled();
    await vi.waitFor(() => expect(actions.say).toHaveBeenCalledWith(kind, text, 1500));
  });

  it("Cmd+Z undoes too, and a failing undo says nothing was undone", async () => {
    const { actions, press } = setup();
    actions.undoLast = vi.fn(async () => {
      throw new Error("store gone");
    });
    press({ key: "Z", meta: true });
    await vi.waitFor(() => expect(actions.say).toHaveBeenCalledWith("message", "Nothing to undo", 1500));
  });
});

describe("palette, shortcuts and import keys", () => {
  it.each([
    ["Ctrl+K", { key: "k", ctrl: true }],
    ["Ctrl+P", { key: "p", ctrl: true }],
    ["Cmd+K in a text field", { key: "k", meta: true, target: textInput() }],
    ["/", { key: "/" }],
  ])("%s opens the palette", (_name, stroke: KeyStroke) => {
    const { actions, press } = setup();
    const [event] = press(stroke);
    expect(actions.openPalette).toHaveBeenCalled();
    expect(event.preventDefault).toHaveBeenCalled();
  });

  it("leaves Ctrl+K and Ctrl+P to the open palette", () => {
    const { actions, press } = setup({ paletteOpen: true });
    const [k, p] = press({ key: "k", ctrl: true }, { key: "p", ctrl: true });
    expect(actions.openPalette).not.toHaveBeenCalled();
    expect(k.preventDefault).not.toHaveBeenCalled();
    expect(p.preventDefault).not.toHaveBeenCalled();
  });

  it.each([
    ["/ in a text field", { key: "/", target: textInput() }, "openPalette"],
    ["? in a text field", { key: "?", shift: true, target: textInput() }, "openShortcuts"],
    ["Ctrl+I in a text field", { key: "i", ctrl: true, target: textInput() }, "runImport"],
  ] as const)("%s is the field's", (_name, stroke: KeyStroke, action) => {
    const { actions, press } = setup();
    press(stroke);
    expect(actions[action]).not.toHaveBeenCalled();
  });

  it("? opens the shortcuts and Ctrl+I imports, on the main layout only", () => {
    const main = setup();
    main.press({ key: "?", shift: true }, { key: "i", ctrl: true });
    expect(main.actions.openShortcuts).toHaveBeenCalled();
    expect(main.actions.runImport).toHaveBeenCalled();

    const welcome = setup({ mainLayout: false });
    welcome.press({ key: "?", shift: true }, { key: "i", ctrl: true });
    expect(welcome.actions.openShortcuts).not.toHaveBeenCalled();
    expect(welcome.actions.runImport).not.toHaveBeenCalled();
  });
});
