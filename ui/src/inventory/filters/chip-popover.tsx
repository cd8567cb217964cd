// One filter chip: a small button that opens its list in a popover below it. Drawn in the
// accent colour while its filter is active.
import * as Popover from "@radix-ui/react-popover";
import type { ReactNode } from "react";
import { classNames } from "../../kit/class-names";
import "./chip-popover.css";

export interface ChipPopoverProps {
  // The filter's own name, for the popover; the label may be a count ("2 status").
  name: string;
  label: string;
  active: boolean;
  children: ReactNode;
}

export function ChipPopover({ name, label, active, children }: ChipPopoverProps) {
  return (
    <Popover.Root>
      <Popover.Trigger asChild>
        <button
          type="button"
          className={classNames("filter-chip", active && "filter-chip--active")}
          data-active={active || undefined}
        >
          {label}
        </button>
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content className="filter-chip__popover panel" align="start" sideOffset={6} aria-label={name}>
          {children}
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}
