// The listing drawer: a modal panel sliding in from the right while a listing is open. Escape,
// a click on the dim area or the close button close it.
import * as RadixDialog from "@radix-ui/react-dialog";
import { X } from "lucide-react";
import { AnimatePresence, motion, useReducedMotion } from "motion/react";
import { VisuallyHidden } from "../kit/dialog";
import { IconButton } from "../kit/icon-button";
import { useUI } from "../state/ui-state";
import { ListingDrawerBody } from "./listing-drawer-body";
import "./listing-drawer.css";

const SLIDE = { type: "spring", stiffness: 380, damping: 38, mass: 0.9 } as const;
const DIM_FADE = { duration: 0.18 } as const;
const NO_MOTION = { duration: 0 } as const;

function closeWhenDismissed(open: boolean) {
  if (!open) useUI.getState().closeListing();
}

export function ListingDrawer() {
  const listingId = useUI((s) => s.activeListingId);
  const reduced = useReducedMotion() ?? false;
  return (
    <RadixDialog.Root open={listingId !== null} onOpenChange={closeWhenDismissed}>
      <AnimatePresence>
        {listingId !== null && (
          <RadixDialog.Portal forceMount>
            <RadixDialog.Overlay asChild forceMount>
              <motion.div
                className="listing-drawer__dim"
                initial={{ opacity: 0 }}
                animate={{ opacity: 1 }}
                exit={{ opacity: 0 }}
                transition={reduced ? NO_MOTION : DIM_FADE}
              />
            </RadixDialog.Overlay>
            <RadixDialog.Content asChild forceMount>
              <motion.div
                className="listing-drawer"
                initial={{ x: reduced ? 0 : "100%" }}
                animate={{ x: 0 }}
                exit={{ x: reduced ? 0 : "100%" }}
                transition={reduced ? NO_MOTION : SLIDE}
              >
                <VisuallyHidden>
                  <RadixDialog.Title>Listing details</RadixDialog.Title>
                </VisuallyHidden>
                <RadixDialog.Close asChild>
                  <IconButton className="listing-drawer__close" label="Close" icon={<X size={16} />} />
                </RadixDialog.Close>
                <ListingDrawerBody listingId={listingId} />
              </motion.div>
            </RadixDialog.Content>
          </RadixDialog.Portal>
        )}
      </AnimatePresence>
    </RadixDialog.Root>
  );
}
