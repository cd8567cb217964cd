// Answers the application's native open and save dialogs from outside, by keyboard, as a person
// would: a small X client (answer-file-dialog.c) is built once per run with the system's C
// compiler and the X11 test extension.
import { execFileSync, spawn } from "node:child_process";
import { mkdtempSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
let helper;

function answerer() {
  if (!helper) {
    helper = path.join(mkdtempSync(path.join(os.tmpdir(), "ozlyn-dialog-")), "answer-file-dialog");
    execFileSync("cc", ["-O1", "-o", helper, path.join(here, "answer-file-dialog.c"), "-lX11", "-lXtst"], { stdio: "inherit" });
  }
  return helper;
}

// Starts waiting for the dialog titled `title` ("Save File", "Open File") and answers it with
// `filePath` once it shows. Resolves when the dialog has closed; rejects when it never came.
export function answerFileDialog(title, filePath) {
  const program = answerer();
  return new Promise((resolve, reject) => {
    let said = "";
    const child = spawn(program, [title, filePath], { stdio: ["ignore", "ignore", "pipe"] });
    child.stderr.on("data", (chunk) => (said += chunk));
    child.on("error", reject);
    child.on("exit", (code) => (code === 0 ? resolve() : reject(new Error(`the ${title} dialog was not answered: ${said.trim()}`))));
  });
}
