// The process the crash test kills: writes large backups into the folder named by its one
// argument, one after another, until it is killed. It dies with the test process, so a test that
// stops early never leaves it writing.
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>

#include "store/backups/backups.h"
#include "tests/backups/large_document.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <backup folder>\n", argv[0]);
    return 2;
  }
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() == 1) return 1;  // the test process is already gone
  try {
    ozlyn::BackupFolder folder(argv[1]);
    const ozlyn::StateDocument document = ozlyn::backup_test::largeDocument();
    for (;;) (void)folder.write(document, 3);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "backup writer failed: %s\n", error.what());
    return 1;
  }
}
