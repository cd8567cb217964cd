// The asset table: packing and reading back byte for byte, the generated source, and serving
// over the page scheme (status, content type, policy on every response).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "host/assets/asset_pack.h"
#include "host/assets/asset_server.h"
#include "host/assets/asset_table.h"
#include "packed_assets.h"

namespace ozlyn::host {
namespace {

using testing::Files;
using PackedTable = testing::PackedAssets;

std::string randomBytes(std::size_t size) {
  std::mt19937 generator(7);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(generator());
  return bytes;
}

TEST(AssetTable, ReadsBackEveryFileByteForByte) {
  const Files files = {
      {"/index.html", "<!doctype html><title>Ozlyn</title>"},
      {"/empty.txt", ""},
      {"/assets/zeros.bin", std::string(4096, '\0')},
      {"/assets/noise.woff2", randomBytes(300'000)},
  };
  const PackedTable packed(files);
  const AssetTable table = packed.table();
  for (const auto& [path, bytes] : files) {
    const auto read = table.read(path);
    ASSERT_TRUE(read.has_value()) << path;
    EXPECT_EQ(*read, bytes) << path;
  }
}

TEST(AssetTable, LookupIsByExactPath) {
  const PackedTable packed(Files{{"/assets/index.js", "js"}});
  const AssetTable table = packed.table();
  for (const char* path : {"/assets/index.js/", "assets/index.js", "/ASSETS/index.js", "/", ""}) {
    EXPECT_FALSE(table.read(path).has_value()) << path;
  }
}

TEST(AssetTable, RefusesAnEntryThatDoesNotDecompressToItsSize) {
  PackedTable packed(Files{{"/a.txt", "hello"}});
  packed.entries[0].size = 4;  // the table says fewer bytes than the data holds
  EXPECT_FALSE(packed.table().read("/a.txt").has_value());
  const unsigned char garbage[] = {1, 2, 3, 4, 5};
  const CompressedAsset broken[] = {{"/b.txt", garbage, 5}};
  EXPECT_FALSE(AssetTable(broken).read("/b.txt").has_value());
}

TEST(AssetPack, SourceListsEveryPathInOrderAndRefusesBadPaths) {
  const std::vector<PackedAsset> assets = {{"/index.html", compressAsset("x"), 1},
                                           {"/assets/a\"b.js", compressAsset("y"), 1}};
  const std::string source = assetTableSource(assets);
  const auto first = source.find("{\"/index.html\", kAsset0, 1u}");
  const auto second = source.find("{\"/assets/a\\x22\"\"b.js\", kAsset1, 1u}");
  EXPECT_NE(first, std::string::npos);
  EXPECT_NE(second, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_NE(source.find("generatedAssets()"), std::string::npos);

  EXPECT_THROW((void)assetTableSource({}), std::invalid_argument);
  EXPECT_THROW((void)assetTableSource({{"index.html", compressAsset("x"), 1}}),
               std::invalid_argument);
  EXPECT_THROW(
      (void)assetTableSource({{"/a", compressAsset("x"), 1}, {"/a", compressAsset("y"), 1}}),
      std::invalid_argument);
}

TEST(AssetServer, AnswersEachRequestWithStatusTypeAndPolicy) {
  const PackedTable packed(Files{{"/index.html", "<html>"},
                                 {"/assets/index.js", "export {}"},
                                 {"/assets/style.css", "body{}"},
                                 {"/assets/inter-latin-400-normal.woff2", "w2"},
                                 {"/assets/inter-latin-400-normal.woff", "w1"},
                                 {"/logo.png", "png"}});
  const AssetTable table = packed.table();
  const std::string policy = "default-src 'self'";
  struct Case {
    const char* uri;
    int status;
    const char* contentType;
    const char* body;
  };
  const Case cases[] = {
      {"ozlyn://localhost/index.html", 200, "text/html; charset=utf-8", "<html>"},
      {"ozlyn://localhost/", 200, "text/html; charset=utf-8", "<html>"},
      {"ozlyn://localhost/index.html?x=1#top", 200, "text/html; charset=utf-8", "<html>"},
      {"ozlyn://localhost/assets/index.js", 200, "text/javascript; charset=utf-8", "export {}"},
      {"ozlyn://localhost/assets/style.css", 200, "text/css; charset=utf-8", "body{}"},
      {"ozlyn://localhost/assets/inter-latin-400-normal.woff2", 200, "font/woff2", "w2"},
      {"ozlyn://localhost/assets/inter-latin-400-normal.woff", 200, "font/woff", "w1"},
      {"ozlyn://localhost/logo.png", 200, "image/png", "png"},
      {"ozlyn://localhost/missing.js", 404, "text/plain; charset=utf-8", "not found: /missing.js"},
      {"ozlyn://localhost/assets/../index.html", 404, "text/plain; charset=utf-8",
       "not found: /assets/../index.html"},
      {"ozlyn://elsewhere/index.html", 404, "text/plain; charset=utf-8",
       "not found: ozlyn://elsewhere/index.html"},
  };
  for (const Case& c : cases) {
    const SchemeResponse response = serveAsset(table, c.uri, policy);
    EXPECT_EQ(response.status, c.status) << c.uri;
    EXPECT_EQ(response.header("Content-Type"), c.contentType) << c.uri;
    EXPECT_EQ(response.body, c.body) << c.uri;
    EXPECT_EQ(response.header("Content-Security-Policy"), policy) << c.uri;
    EXPECT_EQ(response.header("X-Content-Type-Options"), "nosniff") << c.uri;
  }
}

}  // namespace
}  // namespace ozlyn::host
