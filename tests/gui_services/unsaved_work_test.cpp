// When closing the window would lose work, the question the host asks on its own: staged changes
// in the visible workspace always; anything in the real workspace while this run's work is not
// saved; nothing otherwise.
#include <gtest/gtest.h>

#include <vector>

#include "host/desktop/unsaved_work.h"
#include "tests/support/named_case.h"

namespace ozlyn::host {
namespace {

using ::ozlyn::test_cases::PrintTo;

template <class T>
ImmutableList<T> one() {
  return ImmutableList<T>(std::vector<T>(1));
}

struct WorkCase {
  const char* name;
  void (*arrange)(StoreState&);
  bool losesWork;
};

class UnsavedWorkTest : public ::testing::TestWithParam<WorkCase> {};

TEST_P(UnsavedWorkTest, DecidesWhetherClosingLosesWork) {
  StoreState state = initialStoreState();
  GetParam().arrange(state);
  EXPECT_EQ(closingWouldLoseWork(state), GetParam().losesWork);
}

constexpr const char* kUnreadable = "statement failed: database is locked";

INSTANTIATE_TEST_SUITE_P(
    States, UnsavedWorkTest,
    ::testing::Values(WorkCase{"nothing", [](StoreState&) {}, false},
                      WorkCase{"savedListings",
                               [](StoreState& s) { s.realWorkspace.listings = one<Listing>(); },
                               false},
                      WorkCase{"stagedChanges",
                               [](StoreState& s) { s.realWorkspace.changes = one<Change>(); },
                               true},
                      WorkCase{"stagedChangesInTheSample",
                               [](StoreState& s) {
                                 s.demoWorkspace = Workspace{};
                                 s.demoWorkspace->changes = one<Change>();
                                 s.workspace = WorkspaceName::demo;
                               },
                               true},
                      WorkCase{"realChangesWhileTheSampleIsShown",
                               [](StoreState& s) {
                                 s.realWorkspace.changes = one<Change>();
                                 s.demoWorkspace = Workspace{};
                                 s.workspace = WorkspaceName::demo;
                               },
                               false},
                      WorkCase{"unsavedRunWithNothingYet",
                               [](StoreState& s) { s.unsavedReason = kUnreadable; }, false},
                      WorkCase{"unsavedRunWithAnImport",
                               [](StoreState& s) {
                                 s.unsavedReason = kUnreadable;
                                 s.realWorkspace.listings = one<Listing>();
                                 s.realWorkspace.imports = one<ImportRecord>();
                               },
                               true},
                      WorkCase{"unsavedRunWithATemplate",
                               [](StoreState& s) {
                                 s.unsavedReason = kUnreadable;
                                 s.realWorkspace.templates = one<Template>();
                               },
                               true},
                      WorkCase{"unsavedRunWhileTheSampleIsShown",
                               [](StoreState& s) {
                                 s.unsavedReason = kUnreadable;
                                 s.realWorkspace.history = one<HistoryEntry>();
                                 s.demoWorkspace = Workspace{};
                                 s.workspace = WorkspaceName::demo;
                               },
                               true}),
    ::ozlyn::test_cases::caseName);

}  // namespace
}  // namespace ozlyn::host
