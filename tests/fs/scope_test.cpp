// Path resolution and the scope decisions of the fs commands: what is allowed, what is denied,
// and the ways around the checks ("..", symbolic links, relative paths) that must not work.
#include <gtest/gtest.h>

#include "host/fs/detail/path_resolution.h"
#include "host/fs/fs.h"
#include "tests/fs/fs_fixture.h"

namespace ozlyn::host {
namespace {

namespace fs = std::filesystem;

class ScopeTest : public ::testing::Test, protected testing::AppDirsFixture {
 protected:
  void SetUp() override {
    fs::create_symlink(outside, dirs.data / "to-outside");
    fs::create_symlink(outside / "secret.txt", dirs.data / "secret-link");
    fs::create_symlink(outside / "not-yet.txt", dirs.data / "dangling");
    fs::create_symlink(dirs.webViewData, dirs.cache / "to-webview");
    fs::create_symlink("../../outside", dirs.data / "relative-out");
    fs::create_symlink(dirs.data / "loop-b", dirs.data / "loop-a");
    fs::create_symlink(dirs.data / "loop-a", dirs.data / "loop-b");
  }
  FileScope scope{dirs};
};

TEST_F(ScopeTest, ApplicationFoldersAreAllowedAndEverythingElseRefused) {
  struct Case {
    fs::path path;
    bool allowed;
  };
  const Case cases[] = {
      {dirs.data / "notes.txt", true},
      {dirs.data / "backups" / "new.json", true},  // below an allowed root, not there yet
      {dirs.config / "ozlyn.db", true},
      {dirs.cache / "x", true},
      {dirs.log / "app.log", true},
      {dirs.data, true},
      {outside / "secret.txt", false},
      {temp.path(), false},
      {fs::path(dirs.data.string() + "-sibling") / "x", false},  // shares a prefix, not a folder
      {"/etc/passwd", false},
      {dirs.webViewData, false},
      {dirs.webViewData / "cookies", false},
      {dirs.webViewData / "deeper" / "new", false},
      // Ways around the checks.
      {dirs.data / ".." / ".." / "outside" / "secret.txt", false},
      {dirs.data / "missing" / ".." / ".." / ".." / "outside" / "secret.txt", false},
      {dirs.data / "sub" / ".." / "notes.txt", true},
      {dirs.localData / "x" / ".." / "EBWebView" / "cookies", false},
      {dirs.data / "to-outside" / "secret.txt", false},
      {dirs.data / "secret-link", false},
      {dirs.data / "dangling", false},  // a write would follow the link out
      {dirs.data / "relative-out" / "secret.txt", false},
      {dirs.cache / "to-webview" / "cookies", false},
      {dirs.data / "to-outside" / ".." / "data", false},  // ".." after a link leaves its target
      {dirs.data / "loop-a", false},
      {"notes.txt", false},
      {"data/com.ozlyn.inventory/notes.txt", false},
  };
  for (const Case& c : cases) {
    const ScopeDecision decision = scope.check(c.path);
    EXPECT_EQ(decision.allowed(), c.allowed) << c.path << ": " << decision.refusal;
  }
}

TEST_F(ScopeTest, RefusalsSayWhy) {
  EXPECT_NE(scope.check(dirs.webViewData / "cookies").refusal.find("web view"), std::string::npos);
  EXPECT_NE(scope.check(outside / "secret.txt").refusal.find("not allowed"), std::string::npos);
  EXPECT_NE(scope.check("relative.txt").refusal.find("not absolute"), std::string::npos);
  EXPECT_NE(scope.check(dirs.data / "loop-a").refusal.find("symbolic links"), std::string::npos);
}

TEST_F(ScopeTest, AChosenPathIsAllowedExactlyAndNeverInsideTheWebViewFolder) {
  const fs::path chosen = outside / "export.csv";  // a save dialog's answer: not there yet
  ASSERT_FALSE(scope.check(chosen).allowed());
  scope.allowUserChosen(chosen);
  EXPECT_TRUE(scope.check(chosen).allowed());
  EXPECT_TRUE(scope.check(outside / "sub" / ".." / "export.csv").allowed());
  EXPECT_FALSE(scope.check(outside / "secret.txt").allowed());
  EXPECT_FALSE(scope.check(outside).allowed());

  scope.allowUserChosen(dirs.webViewData / "cookies");
  EXPECT_FALSE(scope.check(dirs.webViewData / "cookies").allowed());
}

TEST_F(ScopeTest, AChosenLinkAllowsTheFileItPointsTo) {
  fs::create_symlink(outside / "secret.txt", outside / "chosen-link");
  scope.allowUserChosen(outside / "chosen-link");
  EXPECT_TRUE(scope.check(outside / "chosen-link").allowed());
  EXPECT_TRUE(scope.check(outside / "secret.txt").allowed());
}

TEST_F(ScopeTest, KeepingTheFinalLinkJudgesTheLinkItself) {
  const ScopeDecision link = scope.check(dirs.data / "secret-link", false);
  EXPECT_TRUE(link.allowed()) << link.refusal;
  EXPECT_EQ(link.resolved, dirs.data / "secret-link");
  EXPECT_FALSE(scope.check(dirs.data / "to-outside" / "secret.txt", false).allowed());
}

TEST(PathResolution, ResolvesLikeTheKernelWalksAPath) {
  testing::TempDir temp;
  const fs::path root = temp.path();
  fs::create_directories(root / "a" / "b");
  fs::create_directories(root / "c");
  fs::create_symlink(root / "a" / "b", root / "c" / "to-b");
  fs::create_symlink("../a", root / "c" / "rel-a");
  struct Case {
    fs::path input;
    bool followFinal;
    fs::path expected;
  };
  const Case cases[] = {
      {root / "a" / "." / "b", true, root / "a" / "b"},
      {root / "a" / "b" / "..", true, root / "a"},
      {root / "c" / "to-b", true, root / "a" / "b"},
      {root / "c" / "to-b", false, root / "c" / "to-b"},
      {root / "c" / "to-b" / "..", true, root / "a"},
      {root / "c" / "rel-a" / "b" / "new.txt", true, root / "a" / "b" / "new.txt"},
      {root / "missing" / "x" / ".." / "y", true, root / "missing" / "y"},
      {"/..", true, "/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(detail::resolvePath(c.input, c.followFinal), std::optional<fs::path>(c.expected))
        << c.input;
  }
  EXPECT_EQ(detail::resolvePath("relative/x", true), std::nullopt);
}

TEST(PathResolution, WithinComparesWholeComponents) {
  struct Case {
    const char* path;
    const char* root;
    bool within;
  };
  const Case cases[] = {
      {"/a/b", "/a/b", true}, {"/a/b/c", "/a/b", true},  {"/a/bc", "/a/b", false},
      {"/a", "/a/b", false},  {"/a/b/c", "/a/b/", true}, {"/x/a/b", "/a/b", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(detail::isWithin(c.path, c.root), c.within) << c.path << " in " << c.root;
  }
}

}  // namespace
}  // namespace ozlyn::host
