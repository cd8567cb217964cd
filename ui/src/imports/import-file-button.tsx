// The Imports screen's one action; it reads "Parsing…" while the file is being read.
import { FileUp } from "lucide-react";
import { Button } from "../kit/button";

export function ImportFileButton({ busy, onRun }: { busy: boolean; onRun(): void }) {
  return (
    <Button variant="primary" disabled={busy} aria-busy={busy} onClick={onRun}>
      <FileUp size={14} aria-hidden="true" />
      {busy ? "Parsing…" : "Import listing file"}
    </Button>
  );
}
