// The "fs" bridge service: each command on real files, the scope refusals, the raw-body
// write_file with its headers, and the numbered resources.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <functional>
#include <optional>
#include <tuple>

#include "host/bridge/command_dispatch.h"
#include "host/fs/fs.h"
#include "tests/fs/fs_fixture.h"
#include "tests/support/named_case.h"
#include "tests/support/service_call.h"

namespace ozlyn::host {
namespace {

using ::ozlyn::test_cases::PrintTo;

namespace fs = std::filesystem;
using testing::readText;
using testing::writeText;

std::string jsonQuoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted.push_back('\\');
    quoted.push_back(c);
  }
  return quoted + "\"";
}

// encodeURIComponent for the path header.
std::string uriEncoded(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string encoded;
  for (unsigned char c : text) {
    if (std::isalnum(c) || std::string_view("-_.!~*'()").find(c) != std::string_view::npos) {
      encoded.push_back(static_cast<char>(c));
    } else {
      encoded += {'%', hex[c >> 4], hex[c & 15]};
    }
  }
  return encoded;
}

class FsServiceTest : public ::testing::Test, protected testing::AppDirsFixture {
 protected:
  CommandReply call(const std::string& command, const std::string& argsJson) {
    return test_support::callService(*service, command, argsJson);
  }
  CommandReply onPath(const std::string& command, const fs::path& path,
                      const std::string& options = "{}") {
    return call(command,
                "{\"path\":" + jsonQuoted(path.string()) + ",\"options\":" + options + "}");
  }
  CommandReply writeFile(const std::string& encodedPath, const std::string& bytes,
                         const std::string& options = "") {
    CommandRequest request;
    request.service = "fs";
    request.command = "write_file";
    request.headers["path"] = encodedPath;
    if (!options.empty()) request.headers["options"] = options;
    request.body.assign(bytes.begin(), bytes.end());
    return service->invoke(request);
  }
  CommandReply writeTo(std::uint32_t rid, const std::string& bytes) {
    CommandRequest request;
    request.command = "write";
    request.headers["rid"] = std::to_string(rid);
    request.body.assign(bytes.begin(), bytes.end());
    return service->invoke(request);
  }

  std::shared_ptr<FileScope> scope = std::make_shared<FileScope>(dirs);
  std::shared_ptr<FileResources> resources = makeFileResources();
  std::unique_ptr<Service> service = makeFsService(scope, resources);
};

// The reply is an error whose message says `why`, with `code` when one is given.
void expectRefused(const CommandReply& reply, const std::string& why,
                   std::optional<ErrorCode> code = std::nullopt) {
  EXPECT_EQ(reply.kind, CommandReply::Kind::error);
  EXPECT_NE(reply.payload.find(why), std::string::npos) << reply.payload;
  if (code) {
    EXPECT_EQ(errorCodeName(reply.code), errorCodeName(*code)) << reply.payload;
  }
}

// Every command that takes a path refuses one outside the scope before touching the disk.
struct OutsideCase {
  const char* name;
  std::function<fs::path(const AppDirectories&, const fs::path& outside)> path;
};

class OutsideScopeTest
    : public FsServiceTest,
      public ::testing::WithParamInterface<std::tuple<OutsideCase, const char*>> {
 protected:
  void SetUp() override { fs::create_symlink(outside, dirs.data / "to-outside"); }
};

TEST_P(OutsideScopeTest, IsRefusedWithoutTouchingTheDisk) {
  const auto& [target, command] = GetParam();
  const fs::path path = target.path(dirs, outside);
  const std::string name = command;
  const CommandReply reply = name == "write_file"
                                 ? writeFile(uriEncoded(path.string()), "overwritten")
                                 : onPath(name, path, R"({"recursive":true,"write":true})");
  expectRefused(reply, "access to", ErrorCode::refused);
  EXPECT_EQ(readText(outside / "secret.txt"), "secret");
  EXPECT_EQ(readText(dirs.webViewData / "cookies"), "web view data");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, OutsideScopeTest,
    ::testing::Combine(
        ::testing::Values(
            OutsideCase{"outside", [](auto&, auto& o) { return o / "secret.txt"; }},
            OutsideCase{"webView", [](auto& d, auto&) { return d.webViewData / "cookies"; }},
            OutsideCase{
                "dotDotOut",
                [](auto& d, auto&) { return d.data / ".." / ".." / "outside" / "secret.txt"; }},
            OutsideCase{"linkOut",
                        [](auto& d, auto&) { return d.data / "to-outside" / "secret.txt"; }}),
        ::testing::Values("exists", "mkdir", "open", "read_dir", "read_file", "read_text_file",
                          "read_text_file_lines", "remove", "stat", "write_file")),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
    });

TEST_F(FsServiceTest, WriteFileThenReadFileKeepsEveryByte) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  bytes += bytes;
  const fs::path file = dirs.data / "backups" / "blob name %.bin";
  ASSERT_EQ(onPath("mkdir", file.parent_path(), R"({"recursive":true})").payload, "null");
  const CommandReply written = writeFile(uriEncoded(file.string()), bytes, R"({})");
  ASSERT_TRUE(written.ok()) << written.payload;
  const CommandReply read = onPath("read_file", file);
  EXPECT_EQ(read.kind, CommandReply::Kind::bytes);
  EXPECT_EQ(read.payload, bytes);

  // Truncates by default, appends when asked.
  ASSERT_TRUE(writeFile(uriEncoded(file.string()), "short").ok());
  ASSERT_TRUE(writeFile(uriEncoded(file.string()), "+more", R"({"append":true})").ok());
  EXPECT_EQ(readText(file), "short+more");
}

TEST_F(FsServiceTest, WriteFileRefusesBadHeadersAndExclusiveCreateOfAnExistingFile) {
  const fs::path file = dirs.data / "notes.txt";
  expectRefused(writeFile("%zz", "x"), "not a valid URI-encoded path");
  expectRefused(writeFile(uriEncoded(file.string()), "x", "not json"), "JSON object");
  expectRefused(writeFile(uriEncoded(file.string()), "x", R"({"createNew":true})"), "exists");
  expectRefused(writeFile(uriEncoded((dirs.data / "none" / "x").string()), "x", R"({})"),
                "No such file");
  expectRefused(writeFile(uriEncoded(file.string() + std::string(1, '\0')), "x"), "NUL");
  CommandRequest missing;
  missing.command = "write_file";
  expectRefused(service->invoke(missing), "header \"path\"");
  EXPECT_EQ(readText(file), "notes");
}

TEST_F(FsServiceTest, AChosenPathCanBeWrittenAndReadRightAfterTheDialog) {
  const fs::path chosen = outside / "revision.csv";
  expectRefused(writeFile(uriEncoded(chosen.string()), "a,b\n"), "not allowed");
  scope->allowUserChosen(chosen);
  ASSERT_TRUE(writeFile(uriEncoded(chosen.string()), "a,b\n").ok());
  EXPECT_EQ(onPath("read_file", chosen).payload, "a,b\n");
  expectRefused(onPath("read_file", outside / "secret.txt"), "not allowed");
}

TEST_F(FsServiceTest, FolderCommands) {
  const fs::path backups = dirs.data / "backups";
  expectRefused(onPath("mkdir", backups / "a" / "b"), "No such file", ErrorCode::file_not_found);
  ASSERT_TRUE(onPath("mkdir", backups / "a" / "b", R"({"recursive":true})").ok());
  EXPECT_TRUE(onPath("mkdir", backups / "a" / "b", R"({"recursive":true})").ok());
  expectRefused(onPath("mkdir", backups), "already exists");

  writeText(backups / "one.json", "{}");
  fs::create_symlink(backups / "one.json", backups / "link");
  rapidjson::Document listing;
  listing.Parse(onPath("read_dir", backups).payload.c_str());
  ASSERT_TRUE(listing.IsArray());
  std::map<std::string, std::string> kinds;
  for (const auto& entry : listing.GetArray()) {
    kinds[entry["name"].GetString()] = std::string(entry["isDirectory"].GetBool() ? "d" : "") +
                                       (entry["isFile"].GetBool() ? "f" : "") +
                                       (entry["isSymlink"].GetBool() ? "l" : "");
  }
  EXPECT_EQ(kinds,
            (std::map<std::string, std::string>{{"a", "d"}, {"one.json", "f"}, {"link", "l"}}));

  // Removing the link leaves its target.
  ASSERT_TRUE(onPath("remove", backups / "link").ok());
  EXPECT_TRUE(fs::exists(backups / "one.json"));
  expectRefused(onPath("remove", backups / "a"), "failed");  // not empty
  ASSERT_TRUE(onPath("remove", backups / "a", R"({"recursive":true})").ok());
  EXPECT_FALSE(fs::exists(backups / "a"));
  expectRefused(onPath("remove", backups / "gone.json"), "does not exist");
}

TEST_F(FsServiceTest, ExistsAndStat) {
  EXPECT_EQ(onPath("exists", dirs.data / "notes.txt").payload, "true");
  EXPECT_EQ(onPath("exists", dirs.data / "missing.txt").payload, "false");
  rapidjson::Document info;
  info.Parse(onPath("stat", dirs.data / "notes.txt").payload.c_str());
  ASSERT_TRUE(info.IsObject());
  EXPECT_EQ(info["size"].GetInt64(), 5);
  EXPECT_TRUE(info["isFile"].GetBool());
  EXPECT_FALSE(info["isDirectory"].GetBool());
  EXPECT_GT(info["mtime"].GetInt64(), 1'500'000'000'000);
  expectRefused(onPath("stat", dirs.data / "missing.txt"), "No such file",
                ErrorCode::file_not_found);
}

TEST_F(FsServiceTest, BaseDirMakesARelativePathRelativeToAnApplicationFolder) {
  EXPECT_EQ(call("read_file", R"({"path":"notes.txt","options":{"baseDir":14}})").payload, "notes");
  expectRefused(
      call("read_file", R"({"path":"../../../outside/secret.txt","options":{"baseDir":14}})"),
      "not allowed");
  expectRefused(call("read_file", R"({"path":"notes.txt","options":{"baseDir":99}})"), "baseDir");
  expectRefused(call("read_file", R"({"path":"notes.txt"})"), "not absolute");
  expectRefused(call("read_file", R"({"path":""})"), "empty");
  expectRefused(call("read_file", R"({})"), "fs|read_file: the argument \"path\" is missing",
                ErrorCode::invalid_arguments);
  expectRefused(call("read_file", R"({"path":7})"), "fs|read_file: \"path\" must be a text",
                ErrorCode::invalid_arguments);
  expectRefused(call("read_file", R"({"path":".","options":{"baseDir":14}})"), "Is a directory",
                ErrorCode::file_unreadable);
  expectRefused(call("chmod", R"({})"), "fs|chmod: the fs service has no such command");
}

TEST_F(FsServiceTest, LinesAreReadOneAtATimeUntilTheEnd) {
  writeText(dirs.data / "lines.txt", "first\r\nsecond\n\nlast");
  const CommandReply opened = onPath("read_text_file_lines", dirs.data / "lines.txt");
  ASSERT_TRUE(opened.ok()) << opened.payload;
  const std::string rid = opened.payload;
  const std::string expected[] = {std::string("first\0", 6), std::string("second\0", 7),
                                  std::string("\0", 1), std::string("last\0", 5),
                                  std::string("\1", 1)};
  for (const std::string& line : expected) {
    const CommandReply next = call("read_text_file_lines_next", "{\"rid\":" + rid + "}");
    EXPECT_EQ(next.kind, CommandReply::Kind::bytes);
    EXPECT_EQ(next.payload, line);
  }
  expectRefused(call("read_text_file_lines_next", "{\"rid\":" + rid + "}"), "no line reader");
}

TEST_F(FsServiceTest, OpenedFilesAreWrittenThroughTheirResourceId) {
  const fs::path file = dirs.data / "stream.txt";
  const CommandReply opened =
      onPath("open", file, R"({"write":true,"create":true,"truncate":true})");
  ASSERT_TRUE(opened.ok()) << opened.payload;
  const auto rid = static_cast<std::uint32_t>(std::stoul(opened.payload));
  EXPECT_EQ(writeTo(rid, "abc").payload, "3");
  EXPECT_EQ(writeTo(rid, "de").payload, "2");
  EXPECT_TRUE(closeFileResource(*resources, rid));
  EXPECT_EQ(readText(file), "abcde");
  expectRefused(writeTo(rid, "x"), "no open file", ErrorCode::not_found);
  EXPECT_FALSE(closeFileResource(*resources, rid));

  // A read-only handle cannot be written; a missing file without create is not made.
  const CommandReply readOnly = onPath("open", file);
  ASSERT_TRUE(readOnly.ok());
  expectRefused(writeTo(static_cast<std::uint32_t>(std::stoul(readOnly.payload)), "x"),
                "writing failed");
  expectRefused(onPath("open", dirs.data / "absent.txt", R"({"write":true})"), "No such file",
                ErrorCode::file_not_found);
}

// The page's way to write an opened file: "open" with JSON arguments, then "write" with the raw
// bytes as the body and the id in a header, both through the real bridge checks.
TEST_F(FsServiceTest, OpenThenWriteThroughTheBridge) {
  const std::string key(64, '5');
  ServiceRegistry registry;
  registry.add(makeFsService(scope, resources));
  const CommandDispatcher dispatcher(BridgeKey(key), "ozlyn://localhost",
                                     PermissionTable::standard(), registry);
  const auto send = [&](const std::string& command, const std::string& body,
                        std::map<std::string, std::string> headers) {
    IncomingCommand in;
    in.method = "POST";
    in.path = "/plugin%3Afs%7C" + command;
    in.windowLabel = "main";
    in.headers = std::move(headers);
    in.headers["origin"] = "ozlyn://localhost";
    in.headers[std::string(kBridgeKeyHeader)] = key;
    in.body.assign(body.begin(), body.end());
    return dispatcher.dispatch(in);
  };
  const fs::path file = dirs.data / "streamed.bin";
  const BridgeReply opened =
      send("open",
           "{\"path\":" + jsonQuoted(file.string()) +
               ",\"options\":{\"write\":true,\"create\":true,\"truncate\":true}}",
           {});
  ASSERT_EQ(opened.status, 200) << opened.body;
  const std::string bytes("{\0\xff not json", 13);
  const BridgeReply written = send("write", bytes, {{"rid", opened.body}});
  ASSERT_EQ(written.status, 200) << written.body;
  EXPECT_EQ(written.body, "13");
  EXPECT_EQ(readText(file), bytes);

  const BridgeReply badId = send("write", "x", {{"rid", "-1"}});
  EXPECT_EQ(badId.status, 500);
  EXPECT_EQ(parseJson(badId.body),
            parseJson(R"({"code":"invalid_arguments",)"
                      R"("message":"header \"rid\" must hold the resource id from open"})"));
  EXPECT_EQ(send("write", "x", {}).status, 500);
}

// A recursive remove acts on everything below its path, so a folder holding the web view's own
// data is refused as a whole, and nothing in it is touched.
struct RemoveCase {
  const char* name;
  std::function<fs::path(const AppDirectories&)> path;
  bool removed;
};

class RecursiveRemoveTest : public FsServiceTest, public ::testing::WithParamInterface<RemoveCase> {
 protected:
  void SetUp() override {
    writeText(dirs.data / "backups" / "one.json", "{}");
    fs::create_symlink(dirs.localData, dirs.cache / "to-local-data");
  }
};

TEST_P(RecursiveRemoveTest, RefusesFoldersHoldingTheWebViewData) {
  const fs::path target = GetParam().path(dirs);
  const CommandReply reply = onPath("remove", target, R"({"recursive":true})");
  if (GetParam().removed) {
    ASSERT_TRUE(reply.ok()) << reply.payload;
    EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
  } else {
    expectRefused(reply, "is denied");
  }
  EXPECT_EQ(readText(dirs.webViewData / "cookies"), "web view data");
  EXPECT_EQ(readText(dirs.data / "notes.txt"), "notes");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RecursiveRemoveTest,
    ::testing::Values(
        RemoveCase{"localDataFolder", [](auto& d) { return d.localData; }, false},
        RemoveCase{"dataFolder", [](auto& d) { return d.data; }, false},
        RemoveCase{"webViewFolder", [](auto& d) { return d.webViewData; }, false},
        RemoveCase{"dataFolderThroughDotDot", [](auto& d) { return d.data / "backups" / ".."; },
                   false},
        RemoveCase{"folderBesideTheWebView", [](auto& d) { return d.data / "backups"; }, true},
        // Removing a link removes the link, not the folder it points to.
        RemoveCase{"linkToTheDataFolder", [](auto& d) { return d.cache / "to-local-data"; }, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ozlyn::host
