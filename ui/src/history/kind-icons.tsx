// The icon of each kind of history entry; the store names the kind, its label and colour role.
import {
  ArrowLeftRight,
  FileUp,
  Inbox,
  PackagePlus,
  RotateCcw,
  ScrollText,
  Settings,
  Undo2,
  type LucideIcon,
} from "lucide-react";

const KIND_ICONS: Record<string, LucideIcon> = {
  import: FileUp,
  bulk: ArrowLeftRight,
  revision: Inbox,
  result: ScrollText,
  undo: Undo2,
  template: PackagePlus,
  system: Settings,
  restore: RotateCcw,
};

// A kind this page does not know yet (a newer store) is drawn as a system entry.
export const kindIcon = (kind: string): LucideIcon => KIND_ICONS[kind] ?? Settings;
