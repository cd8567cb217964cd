// Path resolution and the scope decisions of the fs commands: what is allowed, what is denied,
// and the ways around the checks ("..", symbolic links, relative paths) that must not work.
#include <gtest/gtest.h>

#include <functional>

#include "host/fs/detail/path_resolution.h"
#include "host/fs/fs.h"
#include "tests/fs/fs_fixture.h"
#include "tests/support/named_case.h"

namespace ozlyn::host {
namespace {

using ::ozlyn::test_cases::PrintTo;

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

// A path built from the fixture's folders, so each case can name its path before they exist.
struct PathCase {
  const char* name;
  std::function<fs::path(const AppDirectories& dirs, const fs::path& outside)> path;
  bool allowed;
};

auto inData(const char* rest) {
  return [rest](const AppDirectories& dirs, const fs::path&) { return dirs.data / rest; };
}

class ScopeCheckTest : public ScopeTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ScopeCheckTest, AllowsOnlyTheApplicationFolders) {
  const ScopeDecision decision = scope.check(GetParam().path(dirs, outside));
  EXPECT_EQ(decision.allowed(), GetParam().allowed) << decision.refusal;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ScopeCheckTest,
    ::testing::Values(
        PathCase{"dataFile", inData("notes.txt"), true},
        PathCase{"notThereYet", inData("backups/new.json"), true},
        PathCase{"configFile", [](auto& d, auto&) { return d.config / "ozlyn.db"; }, true},
        PathCase{"cacheFile", [](auto& d, auto&) { return d.cache / "x"; }, true},
        PathCase{"logFile", [](auto& d, auto&) { return d.log / "app.log"; }, true},
        PathCase{"dataFolder", [](auto& d, auto&) { return d.data; }, true},
        PathCase{"outsideFile", [](auto&, auto& o) { return o / "secret.txt"; }, false},
        PathCase{"parentOfTheFolders", [](auto&, auto& o) { return o.parent_path(); }, false},
        PathCase{"siblingSharingAPrefix",
                 [](auto& d, auto&) { return fs::path(d.data.string() + "-sibling") / "x"; },
                 false},
        PathCase{"systemFile", [](auto&, auto&) { return fs::path("/etc/passwd"); }, false},
        PathCase{"webViewFolder", [](auto& d, auto&) { return d.webViewData; }, false},
        PathCase{"webViewFile", [](auto& d, auto&) { return d.webViewData / "cookies"; }, false},
        PathCase{"webViewNotThereYet",
                 [](auto& d, auto&) { return d.webViewData / "deeper" / "new"; }, false},
        PathCase{"dotDotOut", inData("../../outside/secret.txt"), false},
        PathCase{"dotDotThroughMissing", inData("missing/../../../outside/secret.txt"), false},
        PathCase{"dotDotStayingInside", inData("sub/../notes.txt"), true},
        PathCase{"dotDotIntoWebView",
                 [](auto& d, auto&) { return d.localData / "x" / ".." / "EBWebView" / "cookies"; },
                 false},
        PathCase{"linkedFolderOut", inData("to-outside/secret.txt"), false},
        PathCase{"linkedFileOut", inData("secret-link"), false},
        PathCase{"danglingLinkOut", inData("dangling"), false},  // a write would follow it out
        PathCase{"relativeLinkOut", inData("relative-out/secret.txt"), false},
        PathCase{"linkIntoWebView",
                 [](auto& d, auto&) { return d.cache / "to-webview" / "cookies"; }, false},
        PathCase{"dotDotAfterLink", inData("to-outside/../data"), false},  // leaves the target
        PathCase{"linkLoop", inData("loop-a"), false},
        PathCase{"relativePath", [](auto&, auto&) { return fs::path("notes.txt"); }, false},
        PathCase{"relativeLookalike",
                 [](auto&, auto&) { return fs::path("data/com.ozlyn.inventory/notes.txt"); },
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// What a recursive command may act on: the path must be allowed and hold no denied folder,
// judged with the final link kept as it is (removing a link does not remove its target).
class ScopeTreeTest : public ScopeTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ScopeTreeTest, RefusesAFolderThatHoldsTheWebViewData) {
  const ScopeDecision decision =
      scope.checkWithEverythingBelow(GetParam().path(dirs, outside), false);
  EXPECT_EQ(decision.allowed(), GetParam().allowed) << decision.refusal;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ScopeTreeTest,
    ::testing::Values(
        PathCase{"localDataFolder", [](auto& d, auto&) { return d.localData; }, false},
        PathCase{"dataFolder", [](auto& d, auto&) { return d.data; }, false},
        PathCase{"webViewFolder", [](auto& d, auto&) { return d.webViewData; }, false},
        PathCase{"localDataThroughDotDot",
                 [](auto& d, auto&) { return d.localData / "backups" / ".."; }, false},
        PathCase{"folderBesideTheWebView", inData("backups"), true},
        PathCase{"fileBesideTheWebView", inData("notes.txt"), true},
        PathCase{"cacheFolder", [](auto& d, auto&) { return d.cache; }, true},
        PathCase{"linkToTheWebViewItself", [](auto& d, auto&) { return d.cache / "to-webview"; },
                 true},
        PathCase{"outsideFolder", [](auto&, auto& o) { return o; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScopeTest, ATreeCheckFollowsAFinalLinkWhenAsked) {
  fs::create_symlink(dirs.localData, dirs.cache / "to-local-data");
  EXPECT_TRUE(scope.checkWithEverythingBelow(dirs.cache / "to-local-data", false).allowed());
  const ScopeDecision followed = scope.checkWithEverythingBelow(dirs.cache / "to-local-data");
  EXPECT_FALSE(followed.allowed());
  EXPECT_NE(followed.refusal.find("the web view's own data folder lies inside it"),
            std::string::npos)
      << followed.refusal;
}

// When the web view's folder is itself a link, neither the folder holding the link nor the
// folder holding its target may be removed as a whole.
TEST_F(ScopeTest, AWebViewFolderThatIsALinkGuardsBothEnds) {
  fs::remove_all(dirs.webViewData);
  fs::create_directories(dirs.cache / "real-webview");
  fs::create_symlink(dirs.cache / "real-webview", dirs.webViewData);
  EXPECT_FALSE(scope.checkWithEverythingBelow(dirs.localData, false).allowed());
  EXPECT_FALSE(scope.checkWithEverythingBelow(dirs.cache, false).allowed());
  EXPECT_TRUE(scope.checkWithEverythingBelow(dirs.config, false).allowed());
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

// "ROOT" in a case stands for a temporary folder holding a/b, c/to-b -> ROOT/a/b and
// c/rel-a -> ../a.
struct ResolveCase {
  const char* name;
  const char* input;
  bool followFinal;
  const char* expected;
};

fs::path underRoot(std::string text, const fs::path& root) {
  if (text.starts_with("ROOT")) text.replace(0, 4, root.string());
  return text;
}

class PathResolutionTest : public ::testing::TestWithParam<ResolveCase> {
 protected:
  void SetUp() override {
    fs::create_directories(temp.path() / "a" / "b");
    fs::create_directories(temp.path() / "c");
    fs::create_symlink(temp.path() / "a" / "b", temp.path() / "c" / "to-b");
    fs::create_symlink("../a", temp.path() / "c" / "rel-a");
  }
  testing::TempDir temp;
};

TEST_P(PathResolutionTest, ResolvesLikeTheKernelWalksAPath) {
  const ResolveCase& c = GetParam();
  EXPECT_EQ(detail::resolvePath(underRoot(c.input, temp.path()), c.followFinal),
            std::optional<fs::path>(underRoot(c.expected, temp.path())));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathResolutionTest,
    ::testing::Values(
        ResolveCase{"dot", "ROOT/a/./b", true, "ROOT/a/b"},
        ResolveCase{"dotDot", "ROOT/a/b/..", true, "ROOT/a"},
        ResolveCase{"finalLinkFollowed", "ROOT/c/to-b", true, "ROOT/a/b"},
        ResolveCase{"finalLinkKept", "ROOT/c/to-b", false, "ROOT/c/to-b"},
        ResolveCase{"dotDotAfterLink", "ROOT/c/to-b/..", true, "ROOT/a"},
        ResolveCase{"relativeLinkThenMissing", "ROOT/c/rel-a/b/new.txt", true, "ROOT/a/b/new.txt"},
        ResolveCase{"dotDotInMissingPart", "ROOT/missing/x/../y", true, "ROOT/missing/y"},
        ResolveCase{"aboveTheRoot", "/..", true, "/"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PathResolution, ARelativePathResolvesToNothing) {
  EXPECT_EQ(detail::resolvePath("relative/x", true), std::nullopt);
}

struct WithinCase {
  const char* name;
  const char* path;
  const char* root;
  bool within;
};

class WithinTest : public ::testing::TestWithParam<WithinCase> {};

TEST_P(WithinTest, ComparesWholeComponents) {
  EXPECT_EQ(detail::isWithin(GetParam().path, GetParam().root), GetParam().within);
}

INSTANTIATE_TEST_SUITE_P(Paths, WithinTest,
                         ::testing::Values(WithinCase{"same", "/a/b", "/a/b", true},
                                           WithinCase{"below", "/a/b/c", "/a/b", true},
                                           WithinCase{"sharedPrefix", "/a/bc", "/a/b", false},
                                           WithinCase{"above", "/a", "/a/b", false},
                                           WithinCase{"rootWithSlash", "/a/b/c", "/a/b/", true},
                                           WithinCase{"elsewhere", "/x/a/b", "/a/b", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ozlyn::host
