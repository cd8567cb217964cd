// Holds the interface's imports to its floors (ui/LAYERS). Pure: it gets the list's text and the
// sources as strings, so a test can hand it a small tree of its own as well as the real one.
// Paths are relative to ui/src ("kit/button.tsx"); only relative imports can reach another
// folder, since the interface has no path aliases.

export type Floors = {
  // Folder or top-level file → floor number, counted from 1 at the ground.
  floorOf: ReadonlyMap<string, number>;
  // Folders only tests may import; they may import any floor.
  testOnly: ReadonlySet<string>;
};

export type SourceFile = { path: string; source: string };

export type Violation = { file: string; imported: string; problem: string };

const TESTS_LABEL = "tests:";

// One floor a line, names separated by spaces, "#" starts a comment; "tests:" names the test
// folders. A name listed twice would make its floor ambiguous, so it is refused.
export function parseFloors(text: string): Floors {
  const floorOf = new Map<string, number>();
  const testOnly = new Set<string>();
  const once = (name: string) => {
    if (floorOf.has(name) || testOnly.has(name)) throw new Error(`"${name}" is listed twice in the floors`);
    return name;
  };
  let floor = 0;
  for (const line of text.split("\n")) {
    const names = line.replace(/#.*/, "").trim().split(/\s+/).filter(Boolean);
    if (names.length === 0) continue;
    if (names[0] === TESTS_LABEL) {
      for (const name of names.slice(1)) testOnly.add(once(name));
      continue;
    }
    floor += 1;
    for (const name of names) floorOf.set(once(name), floor);
  }
  return { floorOf, testOnly };
}

// Statements that start a line: `import … from "x"` (also across lines), `import "x"`,
// `export … from "x"`; and `import("x")` anywhere.
const STATIC_IMPORT = /^\s*(?:import|export)\s+(?:[^'";]*?\sfrom\s*)?(["'])([^"']+)\1/gm;
const DYNAMIC_IMPORT = /\bimport\(\s*(["'])([^"']+)\1\s*\)/g;

export function importsOf(source: string): string[] {
  return [...source.matchAll(STATIC_IMPORT), ...source.matchAll(DYNAMIC_IMPORT)].map((match) => match[2]);
}

// The imported path relative to ui/src, or null when the import is a package or leaves ui/src.
export function resolveImport(fromPath: string, imported: string): string | null {
  if (!imported.startsWith("./") && !imported.startsWith("../")) return null;
  const parts = fromPath.split("/").slice(0, -1);
  for (const part of imported.replace(/\?.*/, "").split("/")) {
    if (part === "..") {
      if (parts.length === 0) return null;
      parts.pop();
    } else if (part !== ".") {
      parts.push(part);
    }
  }
  return parts.join("/");
}

const topOf = (path: string) => path.split("/")[0];
const isTest = (path: string, floors: Floors) =>
  /\.test\.tsx?$/.test(path) || floors.testOnly.has(topOf(path));

function importProblem(floors: Floors, file: string, target: string): string | null {
  const from = topOf(file);
  const to = topOf(target);
  if (from === to) return null;
  if (floors.testOnly.has(to)) return isTest(file, floors) ? null : `only tests may import ${to}`;
  const toFloor = floors.floorOf.get(to);
  if (toFloor === undefined) return `${to} is on no floor`;
  if (floors.testOnly.has(from)) return null;
  const fromFloor = floors.floorOf.get(from)!;
  if (toFloor === fromFloor) return `${from} and ${to} share floor ${toFloor}, and siblings never import each other`;
  if (toFloor > fromFloor) return `runs up from ${from} (floor ${fromFloor}) to ${to} (floor ${toFloor})`;
  return null;
}

// Every import that breaks the floors, and every file whose folder is on no floor.
export function checkImports(floors: Floors, files: readonly SourceFile[]): Violation[] {
  const violations: Violation[] = [];
  for (const { path, source } of files) {
    const top = topOf(path);
    if (!floors.floorOf.has(top) && !floors.testOnly.has(top)) {
      violations.push({ file: path, imported: "", problem: `${top} is on no floor` });
      continue;
    }
    for (const imported of importsOf(source)) {
      const target = resolveImport(path, imported);
      const problem = target === null ? null : importProblem(floors, path, target);
      if (problem) violations.push({ file: path, imported, problem });
    }
  }
  return violations;
}

// Names on the list that no longer exist under ui/src.
export function missingNames(floors: Floors, paths: readonly string[]): string[] {
  const present = new Set(paths.map(topOf));
  return [...floors.floorOf.keys(), ...floors.testOnly].filter((name) => !present.has(name));
}

export const describeViolation = ({ file, imported, problem }: Violation) =>
  imported ? `${file}: import "${imported}": ${problem}` : `${file}: ${problem}`;
