// A section that opens and closes under its toggle button, closed at first: the open state, the
// toggle's accessible wiring, and the arrow that turns when it opens.
import { ChevronDown } from "lucide-react";
import { useId, useState } from "react";
import "./disclosure.css";

export function useDisclosure() {
  const [open, setOpen] = useState(false);
  const bodyId = useId();
  const toggleProps = {
    type: "button",
    "aria-expanded": open,
    "aria-controls": bodyId,
    onClick: () => setOpen((was) => !was),
  } as const;
  return { open, bodyId, toggleProps };
}

export const DisclosureArrow = ({ open }: { open: boolean }) => (
  <ChevronDown className="disclosure-arrow" data-state={open ? "open" : "closed"} size={14} aria-hidden="true" />
);
