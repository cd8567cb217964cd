// Transparent huge pages for malloc. The state document is tens to hundreds of MB, and every
// save and load touches fresh buffers of that size; on 4 KiB pages each first touch is a page
// fault, and those faults were most of a save's time (measured in docs/performance.md). glibc
// reads the tunable that asks for huge pages only when a process starts, so the process
// restarts itself once with it set.
#pragma once

namespace ozlyn::host {

// Re-executes this program with glibc.malloc.hugetlb=1 added to GLIBC_TUNABLES, unless it is
// already set. In the restarted process, restores the environment children see. Returns (and
// the program runs as it is) when restarting is not possible.
void restartWithHugePageMalloc(char** argv) noexcept;

}  // namespace ozlyn::host
