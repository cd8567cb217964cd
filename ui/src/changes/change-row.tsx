// One staged change: the field, what it was and what it becomes, its marks, and its undo button,
// which shows while the pointer is over the row (always on an invalid row).
import { ArrowRight, Undo2 } from "lucide-react";
import { undoChange } from "../api/store";
import type { ChangeRow as Change } from "../api/store-views";
import { Badge } from "../kit/badge";
import { classNames } from "../kit/class-names";
import { IconButton } from "../kit/icon-button";
import { runAction } from "./store-action";

export function ChangeRow({ change }: { change: Change }) {
  return (
    <li className={classNames("change-row", change.invalid && "change-row--invalid")}>
      <span className="change-row__label">{change.label}</span>
      <span className="change-row__values">
        {change.differs ? (
          <>
            <s className="change-row__before" title={change.beforeText}>
              {change.beforeText}
            </s>
            <ArrowRight className="change-row__arrow" size={12} aria-hidden="true" />
            <span className="change-row__after" title={change.afterText}>
              {change.afterText}
            </span>
          </>
        ) : (
          <span className="change-row__same" title={change.afterText}>
            {change.afterText}
          </span>
        )}
      </span>
      <span className="change-row__marks">
        {change.invalid && <Badge variant="danger">Invalid</Badge>}
        {change.bulk && <Badge variant="outline">bulk</Badge>}
      </span>
      <IconButton
        className="change-row__undo"
        label="Undo this change"
        icon={<Undo2 size={14} />}
        onClick={() => void runAction(() => undoChange(change.id))}
      />
    </li>
  );
}
