// When closing the window would lose work: the rule behind the host's own leave-page question
// (gtk/detail/window_closing.h). Pure; the store keeps its answer current (desktop_store.h).
#pragma once

#include "store/store_state.h"

namespace ozlyn::host {

// True while the visible workspace holds staged changes (the page's own leave-page rule: they
// are saved, but not yet sent to eBay), and, when this run's work is not saved at all (the
// database could not be opened or read), while the real workspace holds anything, since it
// started empty and all of it would vanish.
[[nodiscard]] bool closingWouldLoseWork(const StoreState& state);

}  // namespace ozlyn::host
