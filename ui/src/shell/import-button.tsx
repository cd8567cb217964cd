// The header's Import action; while an import runs it says so and further clicks do nothing.
import { Upload } from "lucide-react";
import { Button } from "../kit/button";
import { useHeaderImport } from "./header-import";

export function ImportButton() {
  const { busy, run } = useHeaderImport();
  return (
    <Button size="sm" variant="primary" aria-busy={busy} onClick={() => void run()}>
      <Upload size={14} aria-hidden />
      {busy ? "Importing…" : "Import"}
    </Button>
  );
}
