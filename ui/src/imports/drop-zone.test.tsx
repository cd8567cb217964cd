import { act } from "react";
import { createRoot, type Root } from "react-dom/client";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { ImportFile } from "../api/store";
import { useToasts } from "../kit/toasts";
import { DropZone, isAcceptedFileName } from "./drop-zone";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const INPUT_ID = "test-chooser";

function fileOf(name: string, bytes: number[] = [1, 2, 3]): File {
  return new File([new Uint8Array(bytes)], name);
}

describe("isAcceptedFileName", () => {
  it.each([
    ["listings.csv", true],
    ["LISTINGS.CSV", true],
    ["export.Xlsx", true],
    ["old.xls", true],
    ["tabbed.TSV", true],
    ["notes.txt", false],
    ["archive.csv.zip", false],
    ["csv", false],
    ["listings.csvx", false],
    ["", false],
  ])("%s → %s", (name, accepted) => {
    expect(isAcceptedFileName(name)).toBe(accepted);
  });
});

describe("DropZone", () => {
  let container: HTMLDivElement;
  let root: Root;
  let onFile: ReturnType<typeof vi.fn<(file: ImportFile) => void>>;

  const zone = () => container.querySelector<HTMLElement>("[role=button]")!;
  const input = () => container.querySelector<HTMLInputElement>(`#${INPUT_ID}`)!;

  function dragEvent(type: string, files: File[] = []): Event {
    const event = new Event(type, { bubbles: true, cancelable: true });
    Object.defineProperty(event, "dataTransfer", { value: { files } });
    return event;
  }

  async function drop(...files: File[]) {
    await act(async () => {
      zone().dispatchEvent(dragEvent("drop", files));
    });
  }

  async function choose(file: File) {
    await act(async () => {
      Object.defineProperty(input(), "files", { value: [file], configurable: true });
      input().dispatchEvent(new Event("change", { bubbles: true }));
    });
  }

  beforeEach(async () => {
    container = document.createElement("div");
    document.body.append(container);
    root = createRoot(container);
    onFile = vi.fn<(file: ImportFile) => void>();
    await act(async () => root.render(<DropZone inputId={INPUT_ID} onFile={onFile} />));
  });

  afterEach(() => {
    act(() => root.unmount());
    container.remove();
    useToasts.setState({ toasts: [] });
  });

  it("shows the idle texts and limits the chooser to the accepted names", () => {
    expect(zone().textContent).toBe("Drag your eBay export here" + "or click to browse for CSV, XLSX, or TSV files");
    expect(input().accept).toBe(".csv,.xlsx,.xls,.tsv");
  });

  it("highlights while a file is dragged over it and ends the highlight on leaving", async () => {
    await act(async () => zone().dispatchEvent(dragEvent("dragover")));
    expect(zone().dataset.state).toBe("dragging");
    expect(zone().textContent).toBe("Release to import" + "A file is ready to be added to inventory");

    await act(async () => zone().dispatchEvent(dragEvent("dragleave")));
    expect(zone().dataset.state).toBe("idle");
    expect(zone().textContent).toContain("Drag your eBay export here");
  });

  it("hands over the name and the whole content of a dropped file", async () => {
    await drop(fileOf("listings.csv", [0x49, 0x74, 0x65, 0x6d, 0x0a, 0xff]));
    expect(onFile).toHaveBeenCalledTimes(1);
    const handed = onFile.mock.calls[0][0];
    expect(handed.name).toBe("listings.csv");
    expect(Array.from(handed.bytes)).toEqual([0x49, 0x74, 0x65, 0x6d, 0x0a, 0xff]);
  });

  it("takes only the first of two dropped files", async () => {
    await drop(fileOf("first.xlsx", [7]), fileOf("second.csv", [8]));
    expect(onFile).toHaveBeenCalledTimes(1);
    expect(onFile.mock.calls[0][0].name).toBe("first.xlsx");
    expect(Array.from(onFile.mock.calls[0][0].bytes)).toEqual([7]);
  });

  it("accepts an upper-case extension", async () => {
    await drop(fileOf("EXPORT.CSV"));
    expect(onFile.mock.calls.map(([file]) => file.name)).toEqual(["EXPORT.CSV"]);
    expect(zone().dataset.state).toBe("idle");
  });

  it("refuses an unsupported name with its message and a danger state, calling nothing", async () => {
    await drop(fileOf("notes.txt"));
    expect(onFile).not.toHaveBeenCalled();
    expect(zone().dataset.state).toBe("error");
    expect(container.querySelector("[role=alert]")?.textContent).toBe(
      "Unsupported file format. Please use CSV, XLSX, or TSV.",
    );
  });

  it("keeps the message until the next file, which clears it", async () => {
    await drop(fileOf("notes.txt"));
    await act(async () => zone().dispatchEvent(dragEvent("dragleave")));
    expect(zone().dataset.state).toBe("error");

    await drop(fileOf("listings.tsv"));
    expect(zone().dataset.state).toBe("idle");
    expect(container.querySelector("[role=alert]")).toBeNull();
    expect(onFile).toHaveBeenCalledTimes(1);
  });

  it("hands over a file chosen in the chooser", async () => {
    await choose(fileOf("chosen.xls", [5, 6]));
    await vi.waitFor(() => expect(onFile).toHaveBeenCalledTimes(1));
    expect(onFile.mock.calls[0][0].name).toBe("chosen.xls");
    expect(Array.from(onFile.mock.calls[0][0].bytes)).toEqual([5, 6]);
  });

  it.each([
    ["a click", (el: HTMLElement) => el.click()],
    ["Enter", (el: HTMLElement) => el.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true }))],
    ["Space", (el: HTMLElement) => el.dispatchEvent(new KeyboardEvent("keydown", { key: " ", bubbles: true }))],
  ])("opens the chooser on %s", async (_label, press) => {
    const click = vi.spyOn(input(), "click").mockImplementation(() => {});
    await act(async () => press(zone()));
    expect(click).toHaveBeenCalledTimes(1);
  });

  it("does not open the chooser on other keys", async () => {
    const click = vi.spyOn(input(), "click").mockImplementation(() => {});
    await act(async () => zone().dispatchEvent(new KeyboardEvent("keydown", { key: "a", bubbles: true })));
    expect(click).not.toHaveBeenCalled();
  });

  it("reports a file that cannot be read as an error toast and hands nothing over", async () => {
    const unreadable = fileOf("listings.csv");
    vi.spyOn(unreadable, "arrayBuffer").mockRejectedValue(new Error("could not read the file"));
    await drop(unreadable);
    await vi.waitFor(() => expect(useToasts.getState().toasts).toHaveLength(1));
    expect(useToasts.getState().toasts[0]).toMatchObject({
      kind: "error",
      text: "That file couldn’t be read. Use a CSV or XLSX export from eBay Seller Hub.",
    });
    expect(onFile).not.toHaveBeenCalled();
  });
});
