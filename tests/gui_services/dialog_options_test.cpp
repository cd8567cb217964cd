// Reading the dialog commands' arguments: filters keep their order, one file only, extensions
// that would change what a glob matches are refused, and message options map to the box shown.
#include <gtest/gtest.h>

#include "host/bridge/json_args.h"
#include "host/gui_services/detail/dialog_options.h"

namespace ozlyn::host::detail {
namespace {

rapidjson::Document parse(const char* json) {
  rapidjson::Document document;
  document.Parse(json);
  return document;
}

TEST(DialogOptions, OpenKeepsTheFiltersInTheOrderGiven) {
  const auto options = readOpenOptions(parse(
      R"({"options":{"multiple":false,"filters":[
          {"name":"Spreadsheets & CSV","extensions":["csv","xlsx","xls","tsv"]},
          {"name":"All files","extensions":["*"]}]}})"));
  ASSERT_EQ(options.filters.size(), 2u);
  EXPECT_EQ(options.filters[0].name, "Spreadsheets & CSV");
  EXPECT_EQ(options.filters[0].extensions, (std::vector<std::string>{"csv", "xlsx", "xls", "tsv"}));
  EXPECT_EQ(options.filters[1].name, "All files");
  EXPECT_EQ(options.filters[1].extensions, (std::vector<std::string>{"*"}));
}

TEST(DialogOptions, SaveReadsTheSuggestedPathAndNoOptionsMeansDefaults) {
  EXPECT_EQ(readSaveOptions(parse(R"({"options":{"defaultPath":"revise.csv"}})")).defaultPath,
            "revise.csv");
  const auto defaults = readSaveOptions(parse("{}"));
  EXPECT_FALSE(defaults.defaultPath.has_value());
  EXPECT_TRUE(defaults.filters.empty());
}

TEST(DialogOptions, RefusesWhatTheDialogsDoNotOffer) {
  const struct {
    const char* args;
    const char* reason;
  } cases[] = {
      {R"({"options":{"multiple":true}})", "several files"},
      {R"({"options":{"directory":true}})", "folder"},
      {R"({"options":"csv"})", "\"options\" must be an object"},
      {R"({"options":{"filters":{"name":"x"}}})", "\"filters\" must be a list"},
      {R"({"options":{"filters":[{"extensions":["csv"]}]}})", "\"name\" is missing"},
      {R"({"options":{"filters":[{"name":"CSV","extensions":[]}]}})", "needs a list"},
      {R"({"options":{"filters":[{"name":"CSV","extensions":["c*v"]}]}})", "not a plain"},
      {R"({"options":{"filters":[{"name":"CSV","extensions":["[ab]"]}]}})", "not a plain"},
      {R"({"options":{"filters":[{"name":"CSV","extensions":["../x"]}]}})", "not a plain"},
      {R"({"options":{"filters":[{"name":"CSV","extensions":[7]}]}})", "must be texts"},
      {R"({"options":{"title":5}})", "\"title\" must be a text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    try {
      (void)readOpenOptions(parse(c.args));
      ADD_FAILURE() << "accepted";
    } catch (const ArgumentError& error) {
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
    }
  }
}

TEST(DialogOptions, ExtensionGlobMatchesAnyLetterCase) {
  const struct {
    const char* extension;
    const char* glob;
  } cases[] = {
      {"csv", "*.[cC][sS][vV]"},
      {"XLSX", "*.[xX][lL][sS][xX]"},
      {"tar.gz", "*.[tT][aA][rR].[gG][zZ]"},
      {"mp3", "*.[mM][pP]3"},
      {"*", "*"},
  };
  for (const auto& c : cases) EXPECT_EQ(extensionGlob(c.extension), c.glob) << c.extension;
}

TEST(DialogOptions, MessageOptionsMapToTheBoxShown) {
  const auto plain = readMessageOptions(parse(R"({"message":"Saved."})"));
  EXPECT_EQ(plain.message, "Saved.");
  EXPECT_EQ(plain.kind, MessageKind::info);
  EXPECT_EQ(plain.buttons, MessageButtons::ok);
  EXPECT_FALSE(plain.title.has_value());

  const auto question = readMessageOptions(
      parse(R"({"message":"Delete?","title":"Ozlyn","kind":"warning","buttons":"OkCancel"})"));
  EXPECT_EQ(question.kind, MessageKind::warning);
  EXPECT_EQ(question.buttons, MessageButtons::okCancel);
  EXPECT_EQ(question.title, "Ozlyn");
  EXPECT_EQ(readMessageOptions(parse(R"({"message":"x","buttons":"YesNo"})")).buttons,
            MessageButtons::yesNo);
}

TEST(DialogOptions, MessageRefusesUnknownKindsAndButtons) {
  for (const char* args : {R"({})", R"({"message":3})", R"({"message":"x","kind":"fatal"})",
                           R"({"message":"x","buttons":"AbortRetry"})"}) {
    EXPECT_THROW((void)readMessageOptions(parse(args)), ArgumentError) << args;
  }
}

}  // namespace
}  // namespace ozlyn::host::detail
