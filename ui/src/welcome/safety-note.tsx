// The one-time note over the welcome screen saying that files stay on this computer. Continue,
// the close button, a click outside and Escape all dismiss it the same way.
import * as Dialog from "@radix-ui/react-dialog";
import { ShieldCheck, X } from "lucide-react";
import { Button } from "../kit/button";
import { VisuallyHidden } from "../kit/dialog";
import { IconButton } from "../kit/icon-button";
import { useSafetyNote } from "./use-safety-note";
import "./safety-note.css";

const TEXT_ID = "safety-note-text";

export function SafetyNote() {
  const { open, dismiss } = useSafetyNote();
  return (
    <Dialog.Root open={open} onOpenChange={(next) => !next && dismiss()}>
      <Dialog.Portal>
        <Dialog.Overlay className="safety-note__overlay" />
        <Dialog.Content className="safety-note" aria-describedby={TEXT_ID}>
          <Dialog.Title asChild>
            <VisuallyHidden>Before you start: the Ozlyn promise</VisuallyHidden>
          </Dialog.Title>
          <div className="safety-note__header">
            <span className="safety-note__caption">Before you start</span>
            <IconButton label="Dismiss" icon={<X size={14} />} onClick={dismiss} />
          </div>
          <div className="safety-note__box">
            <span className="safety-note__shield" aria-hidden="true">
              <ShieldCheck size={18} />
            </span>
            <div>
              <p className="safety-note__title">Your files stay on this computer</p>
              <Dialog.Description id={TEXT_ID} className="safety-note__text">
                Ozlyn works from the Seller Hub files you choose. It does not need your eBay password or send your
                inventory to an Ozlyn account.
              </Dialog.Description>
            </div>
          </div>
          <Button variant="primary" className="safety-note__continue" onClick={dismiss}>
            Continue
          </Button>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
