// The bulk operations that can still be undone as a whole, newest first; the section slides in
// and out as the first one is applied and the last one undone.
import { AnimatePresence, motion, useReducedMotion } from "motion/react";
import { Layers, Undo2 } from "lucide-react";
import { useState } from "react";
import { undoBulkOp } from "../api/store";
import type { ChangeGroups } from "../api/store-views";
import { Button } from "../kit/button";
import { runAction } from "./store-action";

type BulkOperation = ChangeGroups["bulkOperations"][number];

const HIDDEN = { opacity: 0, height: 0 };
const SHOWN = { opacity: 1, height: "auto" };
const TRANSITION = { duration: 0.18, ease: "easeOut" } as const;

function BulkOperationRow({ operation }: { operation: BulkOperation }) {
  const [busy, setBusy] = useState(false);
  const undo = async () => {
    setBusy(true);
    await runAction(() => undoBulkOp(operation.id));
    setBusy(false);
  };
  return (
    <li className="bulk-operation panel-list__row">
      <Layers className="bulk-operation__icon" size={16} aria-hidden="true" />
      <div className="bulk-operation__texts">
        <span className="bulk-operation__label">{operation.label}</span>
        <span className="bulk-operation__line tabular">{operation.text}</span>
      </div>
      <Button variant="secondary" size="sm" disabled={busy} onClick={() => void undo()}>
        <Undo2 size={14} aria-hidden="true" />
        Undo operation
      </Button>
    </li>
  );
}

export function BulkOperations({ operations }: { operations: BulkOperation[] }) {
  const reduced = useReducedMotion();
  const hidden = reduced ? { opacity: 0 } : HIDDEN;
  return (
    <AnimatePresence initial={false}>
      {operations.length > 0 && (
        <motion.section
          className="changes-section"
          aria-labelledby="bulk-operations-heading"
          initial={hidden}
          animate={SHOWN}
          exit={hidden}
          transition={TRANSITION}
        >
          <h2 id="bulk-operations-heading" className="changes-section__heading panel-list__heading">
            Bulk operations
          </h2>
          <ul className="bulk-operations panel-list">
            {operations.map((operation) => (
              <BulkOperationRow key={operation.id} operation={operation} />
            ))}
          </ul>
        </motion.section>
      )}
    </AnimatePresence>
  );
}
