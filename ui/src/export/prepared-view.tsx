// The prepared update: its file name, a preview, and the ways to get it to eBay and read eBay's
// answer back.
import { CircleAlert, CircleCheck, Copy, Download, Folder, Globe, ScrollText, ShieldCheck } from "lucide-react";
import type { PreparedRevision } from "../api/store-types";
import { Badge } from "../kit/badge";
import { Button } from "../kit/button";
import { PageContainer } from "../kit/page";
import { TextInput } from "../kit/text-input";
import { ResultRows } from "./result-rows";

export interface PreparedViewProps {
  revision: PreparedRevision;
  fileName: string;
  onFileName(text: string): void;
  onFileNameBlur(): void;
  savedPath: string | null;
  busy: boolean;
  hasLastRevision: boolean;
  onSave(): void;
  onCopy(): void;
  onOpenSellerHub(): void;
  onReveal(): void;
  onImportResult(): void;
  onBack(): void;
}

export function PreparedView(props: PreparedViewProps) {
  const { revision, savedPath } = props;
  const saved = savedPath !== null;
  return (
    <PageContainer>
      <div className="prepared">
        <header className="prepared__head">
          <span className="prepared__tile" aria-hidden="true">
            <CircleCheck size={18} />
          </span>
          <div>
            <h1 className="prepared__title">Update prepared</h1>
            <p className="prepared__headline tabular">{revision.headline}</p>
          </div>
        </header>

        <section className="prepared__panel">
          <label className="prepared__caption" htmlFor="revision-file-name">
            File name
          </label>
          <TextInput
            id="revision-file-name"
            className="prepared__file-name"
            value={props.fileName}
            spellCheck={false}
            onChange={(event) => props.onFileName(event.target.value)}
            onBlur={props.onFileNameBlur}
          />
          <div className="prepared__file-line">
            <span className="tabular">{revision.fileLine}</span>
            {saved && (
              <Badge variant="success">
                <Folder size={11} aria-hidden="true" /> saved
              </Badge>
            )}
          </div>
          <pre className="prepared__preview" aria-label="File preview">
            {[...revision.previewLines, ...(revision.previewTruncated ? ["…"] : [])].join("\n")}
          </pre>
          {revision.hasBlockingErrors && (
            <p className="prepared__omitted">
              <CircleAlert size={13} aria-hidden="true" />
              Some listings were omitted due to validation errors. Fix them and regenerate.
            </p>
          )}
          {revision.excludedText && <p className="prepared__excluded">{revision.excludedText}</p>}
        </section>

        <div className="prepared__actions">
          <Button variant="primary" onClick={props.onSave}>
            <Download aria-hidden="true" />
            {saved ? "Save again" : "Save revision file"}
          </Button>
          <Button onClick={props.onCopy}>
            <Copy aria-hidden="true" />
            Copy to clipboard
          </Button>
          <Button onClick={props.onOpenSellerHub}>
            <Globe aria-hidden="true" />
            Open Seller Hub
          </Button>
          <Button onClick={props.onReveal}>
            <Folder aria-hidden="true" />
            {saved ? "Reveal in folder" : "No file saved yet"}
          </Button>
          <Button disabled={props.busy} onClick={props.onImportResult}>
            <ScrollText aria-hidden="true" />
            Import result report…
          </Button>
        </div>

        <ResultRows />

        {props.hasLastRevision && (
          <section className="prepared__after">
            <ShieldCheck size={18} className="prepared__after-icon" aria-hidden="true" />
            <div>
              <h2 className="prepared__after-title">After eBay processes the file</h2>
              <p className="prepared__after-text">
                Your listings are not changed until eBay confirms them. Upload the revision file in Seller Hub, wait for
                processing, then import eBay's result report here to see exactly which listings updated, need attention,
                or were rejected.
              </p>
            </div>
          </section>
        )}

        <Button variant="ghost" className="prepared__back" onClick={props.onBack}>
          Back to review
        </Button>
      </div>
    </PageContainer>
  );
}
