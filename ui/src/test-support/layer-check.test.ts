import { describe, expect, it } from "vitest";
import floorsText from "../../LAYERS?raw";
import {
  checkImports,
  describeViolation,
  importsOf,
  missingNames,
  parseFloors,
  resolveImport,
  type SourceFile,
} from "./layer-check";

// Every script under ui/src, as text, keyed "/src/kit/button.tsx"; and every file's name.
const sources = import.meta.glob<string>("/src/**/*.{ts,tsx}", { query: "?raw", import: "default", eager: true });
const everyPath = Object.keys(import.meta.glob("/src/**/*")).map((path) => path.slice("/src/".length));

describe("the interface's imports", () => {
  const floors = parseFloors(floorsText);

  it("keep to the floors in ui/LAYERS", () => {
    const files = Object.entries(sources).map(([path, source]) => ({ path: path.slice("/src/".length), source }));
    expect(checkImports(floors, files).map(describeViolation)).toEqual([]);
  });

  it("are held to a list that names only what exists", () => {
    expect(missingNames(floors, everyPath)).toEqual([]);
  });
});

const small = parseFloors(`
  # a comment line
  api
  kit state   # siblings
  shell
  tests: test-support
`);

const fileImporting = (path: string, ...imported: string[]): SourceFile => ({
  path,
  source: imported.map((from) => `import { x } from "${from}";`).join("\n"),
});

describe("checkImports", () => {
  it.each<[string, SourceFile, string[]]>([
    ["an import down a floor", fileImporting("shell/app.tsx", "../kit/button", "../api/store"), []],
    ["imports within the folder", fileImporting("kit/forms/field.tsx", "../button", "./parts/label"), []],
    ["an import up a floor", fileImporting("kit/button.tsx", "../shell/app"), ["runs up from kit (floor 2) to shell (floor 3)"]],
    [
      "an import up from a nested folder",
      fileImporting("api/calls/store.ts", "../../kit/toasts"),
      ["runs up from api (floor 1) to kit (floor 2)"],
    ],
    [
      "a stylesheet up a floor",
      { path: "kit/button.tsx", source: 'import "../shell/frame.css";' },
      ["runs up from kit (floor 2) to shell (floor 3)"],
    ],
    [
      "a sibling on the same floor",
      fileImporting("state/ui.ts", "../kit/button"),
      ["state and kit share floor 2, and siblings never import each other"],
    ],
    ["test support in a product file", fileImporting("kit/button.tsx", "../test-support/render"), ["only tests may import test-support"]],
    ["test support in a test", fileImporting("kit/button.test.tsx", "../test-support/render"), []],
    ["a test up a floor", fileImporting("kit/button.test.tsx", "../shell/app"), ["runs up from kit (floor 2) to shell (floor 3)"]],
    ["test support importing any floor", fileImporting("test-support/harness.tsx", "../shell/app", "../api/store"), []],
    ["a folder on no floor", fileImporting("reports/sum.ts", "../api/store"), ["reports is on no floor"]],
    ["an import of a folder on no floor", fileImporting("shell/app.tsx", "../reports/sum"), ["reports is on no floor"]],
    ["a file at the top on no floor", fileImporting("setup.ts"), ["setup.ts is on no floor"]],
    ["packages and files outside ui/src", fileImporting("kit/button.tsx", "react", "../../LAYERS?raw"), []],
  ])("%s", (_name, file, problems) => {
    expect(checkImports(small, [file]).map((violation) => violation.problem)).toEqual(problems);
  });

  it("names the file, the import and both floors", () => {
    const planted = fileImporting("kit/table/cell.tsx", "../../shell/app");
    expect(checkImports(small, [planted]).map(describeViolation)).toEqual([
      'kit/table/cell.tsx: import "../../shell/app": runs up from kit (floor 2) to shell (floor 3)',
    ]);
  });
});

describe("importsOf", () => {
  it.each<[string, string, string[]]>([
    ["a named import across lines", 'import {\n  a,\n  type B,\n} from "./one";', ["./one"]],
    ["a type-only import", "import type { A } from './types';", ["./types"]],
    ["a default and a namespace import", 'import a from "./a";\nimport * as b from "./b";', ["./a", "./b"]],
    ["a stylesheet", '  import "./look.css";', ["./look.css"]],
    ["re-exports", 'export { a } from "./a";\nexport * from "./b";', ["./a", "./b"]],
    ["a dynamic import", 'const page = () => import("./page");', ["./page"]],
    ["a comment and a string that only mention imports", '// import { a } from "./no"\nconst s = \'import b from "./no"\';', []],
    ["an export without a source", 'export const a = "./no";\nexport function f() {}', []],
  ])("finds %s", (_name, source, imported) => {
    expect(importsOf(source)).toEqual(imported);
  });
});

describe("resolveImport", () => {
  it.each<[string, string, string | null]>([
    ["kit/button.tsx", "./icon", "kit/icon"],
    ["inventory/table/row.tsx", "../../state/ui", "state/ui"],
    ["inventory/table/row.tsx", "../columns?raw", "inventory/columns"],
    ["main.tsx", "./shell/app", "shell/app"],
    ["kit/button.tsx", "react", null],
    ["kit/button.tsx", "../../LAYERS", null],
  ])("%s + %s → %s", (from, imported, resolved) => {
    expect(resolveImport(from, imported)).toBe(resolved);
  });
});

describe("parseFloors", () => {
  it("counts floors from the ground, skipping comments and blank lines", () => {
    expect([...small.floorOf]).toEqual([
      ["api", 1],
      ["kit", 2],
      ["state", 2],
      ["shell", 3],
    ]);
    expect([...small.testOnly]).toEqual(["test-support"]);
  });

  it.each([["api\nkit api"], ["api\ntests: api"]])("refuses a name listed twice: %j", (text) => {
    expect(() => parseFloors(text)).toThrow('"api" is listed twice in the floors');
  });

  it("reports names that no longer exist", () => {
    expect(missingNames(small, ["api/store.ts", "kit/button.tsx", "shell/app.tsx"])).toEqual(["state", "test-support"]);
  });
});
