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
#include "tests/support/named_case.h"

namespace ozlyn::host {
namespace {

using ::ozlyn::test_cases::PrintTo;

using testing::Files;
using PackedTable = testing::PackedAssets;

// The fixed seed 7 gives the same bytes on every run, and each generator draw is cut down to one
// char.
std::string randomBytes(std::size_t size) {
  std::mt19937 generator(7);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(generator());
  return bytes;
}

// The set covers an empty file, highly compressible zeros, and 300000 random bytes that barely
// compress, each checked against its exact original bytes.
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
  // A trailing slash, a missing leading slash, a different case, the bare root and the empty path
  // all miss; the table itself maps nothing to index.html.
  for (const char* path : {"/assets/index.js/", "assets/index.js", "/ASSETS/index.js", "/", ""}) {
    EXPECT_FALSE(table.read(path).has_value()) << path;
  }
}

TEST(AssetTable, RefusesAnEntryThatDoesNotDecompressToItsSize) {
  PackedTable packed(Files{{"/a.txt", "hello"}});
  // The entry now claims 4 bytes while its data decompresses to 5, so the read must fail rather
  // than return a cut or overlong result.
  packed.entries[0].size = 4;  // the table says fewer bytes than the data holds
  EXPECT_FALSE(packed.table().read("/a.txt").has_value());
  // Bytes that are not compressed data at all must also give no value instead of a partial read.
  const unsigned char garbage[] = {1, 2, 3, 4, 5};
  const CompressedAsset broken[] = {{"/b.txt", garbage, 5}};
  EXPECT_FALSE(AssetTable(broken).read("/b.txt").has_value());
}

TEST(AssetPack, SourceListsEveryPathInOrderAndRefusesBadPaths) {
  const std::vector<PackedAsset> assets = {{"/index.html", compressAsset("x"), 1},
                                           {"/assets/a\"b.js", compressAsset("y"), 1}};
  const std::string source = assetTableSource(assets);
  const auto first = source.find("{\"/index.html\", kAsset0, 1u}");
  // In the generated source a quote becomes \x22 followed by "", which closes the literal. Without
  // that break the following 'b', itself a hex digit, would be read as part of the escape.
  const auto second = source.find("{\"/assets/a\\x22\"\"b.js\", kAsset1, 1u}");
  EXPECT_NE(first, std::string::npos);
  EXPECT_NE(second, std::string::npos);
  // Entries keep their input order, and each is named kAsset by its index.
  EXPECT_LT(first, second);
  EXPECT_NE(source.find("generatedAssets()"), std::string::npos);

  // Refused: an empty list, a path without a leading slash, and a path given twice.
  EXPECT_THROW((void)assetTableSource({}), std::invalid_argument);
  EXPECT_THROW((void)assetTableSource({{"index.html", compressAsset("x"), 1}}),
               std::invalid_argument);
  EXPECT_THROW(
      (void)assetTableSource({{"/a", compressAsset("x"), 1}, {"/a", compressAsset("y"), 1}}),
      std::invalid_argument);
}

struct ServeCase {
  const char* name;
  const char* uri;
  int status;
  const char* contentType;
  const char* body;
};

class AssetServerTest : public ::testing::TestWithParam<ServeCase> {};

// The policy and nosniff headers are required on every response, 404s included.
TEST_P(AssetServerTest, AnswersWithStatusTypeAndPolicy) {
  const PackedTable packed(Files{{"/index.html", "<html>"},
                                 {"/assets/index.js", "export {}"},
                                 {"/assets/style.css", "body{}"},
                                 {"/assets/inter-latin-400-normal.woff2", "w2"},
                                 {"/assets/inter-latin-400-normal.woff", "w1"},
                                 {"/logo.png", "png"}});
  const std::string policy = "default-src 'self'";
  const ServeCase& c = GetParam();
  const SchemeResponse response = serveAsset(packed.table(), c.uri, policy);
  EXPECT_EQ(response.status, c.status);
  EXPECT_EQ(response.header("Content-Type"), c.contentType);
  EXPECT_EQ(response.body, c.body);
  EXPECT_EQ(response.header("Content-Security-Policy"), policy);
  EXPECT_EQ(response.header("X-Content-Type-Options"), "nosniff");
}

// Error responses are plain text, with a body of the form "not found: " plus the request.
constexpr const char* kText = "text/plain; charset=utf-8";
constexpr const char* kHtml = "text/html; charset=utf-8";

// "/" is served as index.html, and a query or fragment is dropped before lookup.
// "/assets/../index.html" is not normalized, so its exact path misses. Another host is refused,
// with the full URI in the message.
INSTANTIATE_TEST_SUITE_P(
    Requests, AssetServerTest,
    ::testing::Values(
        ServeCase{"entryDocument", "ozlyn://localhost/index.html", 200, kHtml, "<html>"},
        ServeCase{"root", "ozlyn://localhost/", 200, kHtml, "<html>"},
        ServeCase{"queryAndFragment", "ozlyn://localhost/index.html?x=1#top", 200, kHtml, "<html>"},
        ServeCase{"script", "ozlyn://localhost/assets/index.js", 200,
                  "text/javascript; charset=utf-8", "export {}"},
        ServeCase{"stylesheet", "ozlyn://localhost/assets/style.css", 200,
                  "text/css; charset=utf-8", "body{}"},
        ServeCase{"woff2", "ozlyn://localhost/assets/inter-latin-400-normal.woff2", 200,
                  "font/woff2", "w2"},
        ServeCase{"woff", "ozlyn://localhost/assets/inter-latin-400-normal.woff", 200, "font/woff",
                  "w1"},
        ServeCase{"png", "ozlyn://localhost/logo.png", 200, "image/png", "png"},
        ServeCase{"missing", "ozlyn://localhost/missing.js", 404, kText, "not found: /missing.js"},
        ServeCase{"dotDot", "ozlyn://localhost/assets/../index.html", 404, kText,
                  "not found: /assets/../index.html"},
        ServeCase{"otherHost", "ozlyn://elsewhere/index.html", 404, kText,
                  "not found: ozlyn://elsewhere/index.html"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ozlyn::host
