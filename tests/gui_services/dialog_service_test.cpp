// The dialog service with scripted answers: the dialogs are built as the user would see them
// (filters in order, suggested name, modal to the window), a chosen path reaches the sink before
// the page gets it, a cancel answers null and reaches nobody, and bad requests show nothing.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <rapidjson/document.h>

#include <filesystem>
#include <string>

#include "gtk_test_support.h"
#include "host/gtk/services/gtk_services.h"

namespace ozlyn::host {
namespace {

using testing::PrintTo;

namespace fs = std::filesystem;

// Shared by the open test and the unscripted-dialog test. These are the same two filters used in
// the option tests, so the globs the dialog shows can be checked against extensionGlob's form.
constexpr const char* kImportOptions = R"({"options":{"multiple":false,"filters":[
    {"name":"Spreadsheets & CSV","extensions":["csv","xlsx","xls","tsv"]},
    {"name":"All files","extensions":["*"]}]}})";

// Decodes a reply payload that should be a JSON string. Anything else is returned marked "(not a
// text: ...)" instead of being read as a string, so a failed EXPECT_EQ shows the raw payload.
std::string jsonText(const std::string& payload) {
  rapidjson::Document document;
  document.Parse(payload.c_str());
  return document.IsString() ? document.GetString() : "(not a text: " + payload + ")";
}

// Each test gets a fresh, shown window as the dialog parent, a DialogScript that answers dialogs
// in place of a user, and a sink that records every path the service hands on.
class DialogServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skips the test before any GTK call when no display can be opened.
    OZLYN_REQUIRE_DISPLAY();
    window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_widget_show(GTK_WIDGET(window_));
    // The sink lambda captures this, so the service must not outlive the fixture; TearDown resets
    // it first.
    service_ = makeDialogService(
        window_, [this](const fs::path& path) { chosen_.push_back(path); }, &script_);
  }
  void TearDown() override {
    // The service goes before the window it was given as parent, so that window exists for as long
    // as the service does.
    service_.reset();
    if (window_ != nullptr) gtk_widget_destroy(GTK_WIDGET(window_));
  }

  GtkWindow* window_ = nullptr;
  DialogScript script_;
  std::vector<fs::path> chosen_;
  std::unique_ptr<Service> service_;
};

TEST_F(DialogServiceTest, OpenShowsTheImportFiltersAndHandsTheChoiceToTheSink) {
  // The answer is queued before the call, because the dialog is shown and answered inside
  // invokeFromWorker.
  script_.chooseNext("/home/seller/Downloads/export.csv");
  const CommandReply reply = testing::invokeFromWorker(*service_, "open", kImportOptions);
  ASSERT_TRUE(reply.ok()) << reply.payload;
  EXPECT_EQ(jsonText(reply.payload), "/home/seller/Downloads/export.csv");
  EXPECT_EQ(chosen_, std::vector<fs::path>{"/home/seller/Downloads/export.csv"});

  // shown records what each dialog looked like. A single entry means the open command built
  // exactly one dialog, modal to the test window, with each extension turned into its case-blind
  // glob.
  const std::vector<ShownDialog> shown = script_.shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, "open");
  EXPECT_TRUE(shown[0].modalToParent);
  ASSERT_EQ(shown[0].filters.size(), 2u);
  EXPECT_EQ(shown[0].filters[0].name, "Spreadsheets & CSV");
  EXPECT_EQ(shown[0].filters[0].patterns,
            (std::vector<std::string>{"*.[cC][sS][vV]", "*.[xX][lL][sS][xX]", "*.[xX][lL][sS]",
                                      "*.[tT][sS][vV]"}));
  EXPECT_EQ(shown[0].filters[1].name, "All files");
  EXPECT_EQ(shown[0].filters[1].patterns, std::vector<std::string>{"*"});
}

TEST_F(DialogServiceTest, SaveSuggestsTheDefaultNameAndHandsTheChoiceToTheSink) {
  // The test never creates this path; the reply and the sink only have to carry it through as
  // chosen.
  const fs::path target = fs::temp_directory_path() / "chosen-elsewhere" / "revise.csv";
  script_.chooseNext(target);
  const CommandReply reply = testing::invokeFromWorker(
      *service_, "save", R"({"options":{"defaultPath":"ozlyn-revise-2024-05-01.csv"}})");
  ASSERT_TRUE(reply.ok()) << reply.payload;
  EXPECT_EQ(jsonText(reply.payload), target.string());
  EXPECT_EQ(chosen_, std::vector<fs::path>{target});
  const std::vector<ShownDialog> shown = script_.shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, "save");
  EXPECT_EQ(shown[0].suggestedName, "ozlyn-revise-2024-05-01.csv");
  EXPECT_TRUE(shown[0].modalToParent);
}

// Only the last part of defaultPath becomes the suggested name. A cancel answer is enough here,
// because only the shown dialog is inspected.
TEST_F(DialogServiceTest, SaveWithAFullDefaultPathSuggestsItsLastPart) {
  script_.cancelNext();
  const std::string args = R"({"options":{"defaultPath":")" +
                           (fs::temp_directory_path() / "backup.json").string() + R"("}})";
  ASSERT_TRUE(testing::invokeFromWorker(*service_, "save", args).ok());
  ASSERT_EQ(script_.shown().size(), 1u);
  EXPECT_EQ(script_.shown()[0].suggestedName, "backup.json");
}

// Runs once per file command with empty args. A cancel must still be a successful reply whose
// payload is the JSON literal null, and the sink must stay empty.
class CancelTest : public DialogServiceTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CancelTest, AnswersNullAndAllowsNothing) {
  script_.cancelNext();
  const CommandReply reply = testing::invokeFromWorker(*service_, GetParam(), "{}");
  ASSERT_TRUE(reply.ok()) << reply.payload;
  EXPECT_EQ(reply.payload, "null");
  EXPECT_TRUE(chosen_.empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, CancelTest, ::testing::Values("open", "save"),
                         [](const auto& info) { return std::string(info.param); });

// press is the scripted button answer, answer is the expected JSON payload ("true" or "false"),
// and buttons is the button set the dialog must show.
struct MessageCase {
  const char* name;
  const char* args;
  bool press;
  const char* answer;
  const char* buttons;
};

class MessageTest : public DialogServiceTest, public ::testing::WithParamInterface<MessageCase> {};

// The shown title must be the same fixed text in every case, including those whose args give no
// title.
TEST_P(MessageTest, AnswersWhichButtonWasPressed) {
  script_.pressNext(GetParam().press);
  const CommandReply reply = testing::invokeFromWorker(*service_, "message", GetParam().args);
  ASSERT_TRUE(reply.ok()) << reply.payload;
  EXPECT_EQ(reply.payload, GetParam().answer);
  ASSERT_EQ(script_.shown().size(), 1u);
  const ShownDialog shown = script_.shown().front();
  EXPECT_EQ(shown.kind, "message");
  EXPECT_EQ(shown.buttons, GetParam().buttons);
  EXPECT_EQ(shown.title, "Ozlyn");
  EXPECT_TRUE(shown.modalToParent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageTest,
    ::testing::Values(
        MessageCase{"okPressed", R"({"message":"Backup written."})", true, "true", "Ok"},
        MessageCase{
            "okOfOkCancel",
            R"({"message":"Discard the staged changes?","buttons":"OkCancel","kind":"warning"})",
            true, "true", "OkCancel"},
        MessageCase{"cancelOfOkCancel",
                    R"({"message":"Discard the staged changes?","buttons":"OkCancel"})", false,
                    "false", "OkCancel"},
        MessageCase{"noOfYesNo", R"({"message":"Replace the file?","buttons":"YesNo"})", false,
                    "false", "YesNo"}),
    testing::caseName);

TEST_F(DialogServiceTest, MessageShowsTheTextGiven) {
  script_.pressNext(true);
  ASSERT_TRUE(
      testing::invokeFromWorker(*service_, "message", R"({"message":"Backup written."})").ok());
  ASSERT_EQ(script_.shown().size(), 1u);
  EXPECT_EQ(script_.shown()[0].text, "Backup written.");
}

// command names the dialog command, so an unknown command goes through the same check as bad
// arguments.
struct BadRequestCase {
  const char* name;
  const char* command;
  const char* args;
};

class BadRequestTest : public DialogServiceTest,
                       public ::testing::WithParamInterface<BadRequestCase> {};

// A refused request must fail with a payload starting "dialog|<command>: ", and it must neither
// show a dialog nor reach the sink. So the arguments are checked before anything is displayed.
TEST_P(BadRequestTest, ShowsNoDialog) {
  const CommandReply reply =
      testing::invokeFromWorker(*service_, GetParam().command, GetParam().args);
  EXPECT_FALSE(reply.ok());
  EXPECT_EQ(reply.payload.rfind(std::string("dialog|") + GetParam().command + ": ", 0), 0u)
      << reply.payload;
  EXPECT_TRUE(script_.shown().empty());
  EXPECT_TRUE(chosen_.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadRequestTest,
    ::testing::Values(
        BadRequestCase{"severalFiles", "open", R"({"options":{"multiple":true}})"},
        BadRequestCase{"folder", "open", R"({"options":{"directory":true}})"},
        BadRequestCase{"globAsExtension", "open",
                       R"({"options":{"filters":[{"name":"x","extensions":["*.csv"]}]}})"},
        BadRequestCase{"messageWithoutText", "message", R"({"text":"no message field"})"},
        BadRequestCase{"unknownCommand", "ask", R"({"message":"Sure?"})"}),
    testing::caseName);

// With nothing scripted, the open call fails with an error naming the missing scripted answer,
// rather than passing as a cancel with a null payload.
TEST_F(DialogServiceTest, AnUnexpectedDialogIsAnErrorNotASilentCancel) {
  const CommandReply reply = testing::invokeFromWorker(*service_, "open", kImportOptions);
  ASSERT_FALSE(reply.ok());
  EXPECT_NE(reply.payload.find("no scripted answer"), std::string::npos) << reply.payload;
  EXPECT_TRUE(chosen_.empty());
}

}  // namespace
}  // namespace ozlyn::host
