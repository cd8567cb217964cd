// Puts a listing's item ID on the clipboard without opening the listing.
import { Copy } from "lucide-react";
import { IconButton } from "../../kit/icon-button";
import { toast } from "../../kit/toasts";

// The web view's refusal names no file and no action a seller could take; say what failed.
const COPY_FAILED = "Ozlyn couldn’t copy the item ID. Please try again.";

async function copyItemId(itemId: string): Promise<void> {
  try {
    await navigator.clipboard.writeText(itemId);
  } catch {
    toast.error(COPY_FAILED);
    return;
  }
  toast.success("Item ID copied");
}

export function CopyItemIdButton({ itemId }: { itemId: string }) {
  return (
    <IconButton
      className="listing-card__copy"
      label="Copy item ID"
      icon={<Copy size={13} />}
      onClick={() => void copyItemId(itemId)}
    />
  );
}
