// A target for dragging or choosing one listing file. It checks the name, reads the whole file
// and hands its name and bytes on; it does not import anything itself. Other buttons open its
// hidden chooser through `inputId`.
import { useState, type DragEvent, type KeyboardEvent } from "react";
import { Upload } from "lucide-react";
import type { ImportFile } from "../api/store";
import { toast } from "../kit/toasts";
import "./drop-zone.css";

const ACCEPTED_EXTENSIONS = [".csv", ".xlsx", ".xls", ".tsv"] as const;
const UNSUPPORTED_FORMAT = "Unsupported file format. Please use CSV, XLSX, or TSV.";

export function isAcceptedFileName(name: string): boolean {
  const lower = name.toLowerCase();
  return ACCEPTED_EXTENSIONS.some((extension) => lower.endsWith(extension));
}

type DropZoneProps = {
  onFile(file: ImportFile): void;
  inputId: string;
  compact?: boolean;
};

const TEXTS = {
  idle: { title: "Drag your eBay export here", detail: "or click to browse for CSV, XLSX, or TSV files" },
  dragging: { title: "Release to import", detail: "A file is ready to be added to inventory" },
};

export function DropZone({ onFile, inputId, compact = false }: DropZoneProps) {
  const [dragging, setDragging] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const take = async (file: File | undefined) => {
    if (!file) return;
    setError(null);
    if (!isAcceptedFileName(file.name)) {
      setError(UNSUPPORTED_FORMAT);
      return;
    }
    let bytes: Uint8Array;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (reason) {
      toast.error(reason);
      return;
    }
    onFile({ name: file.name, bytes });
  };

  const openChooser = () => document.getElementById(inputId)?.click();

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.target !== event.currentTarget) return;
    if (event.key !== "Enter" && event.key !== " ") return;
    event.preventDefault();
    openChooser();
  };

  const onDragOver = (event: DragEvent) => {
    event.preventDefault();
    setDragging(true);
  };

  const onDrop = (event: DragEvent) => {
    event.preventDefault();
    setDragging(false);
    void take(event.dataTransfer.files[0]);
  };

  const texts = dragging ? TEXTS.dragging : TEXTS.idle;
  const state = dragging ? "dragging" : error ? "error" : "idle";

  return (
    <>
      <input
        id={inputId}
        className="drop-zone__input"
        type="file"
        accept={ACCEPTED_EXTENSIONS.join(",")}
        tabIndex={-1}
        aria-hidden="true"
        onChange={(event) => {
          const input = event.currentTarget;
          void take(input.files?.[0]).finally(() => {
            // The same file chosen again must still arrive.
            input.value = "";
          });
        }}
      />
      <div
        className={compact ? "drop-zone drop-zone--compact" : "drop-zone"}
        data-state={state}
        role="button"
        tabIndex={0}
        aria-describedby={error ? `${inputId}-error` : undefined}
        onClick={openChooser}
        onKeyDown={onKeyDown}
        onDragEnter={onDragOver}
        onDragOver={onDragOver}
        onDragLeave={() => setDragging(false)}
        onDrop={onDrop}
      >
        <span className="drop-zone__icon" aria-hidden="true">
          <Upload size={compact ? 18 : 22} />
        </span>
        {state === "error" ? (
          <p className="drop-zone__error" id={`${inputId}-error`} role="alert">
            {error}
          </p>
        ) : (
          <>
            <p className="drop-zone__title">{texts.title}</p>
            <p className="drop-zone__detail">{texts.detail}</p>
          </>
        )}
      </div>
    </>
  );
}
