// The dialog service with scripted answers: the dialogs are built as the user would see them
// (filters in order, suggested name, modal to the window), a chosen path reaches the sink before
// the page gets it, a cancel answers null and reaches nobody, and bad requests show nothing.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <rapidjson/document.h>

#include <filesystem>

#include "gtk_test_support.h"
#include "host/gui_services/gui_services.h"

namespace ozlyn::host {
namespace {

namespace fs = std::filesystem;

constexpr const char* kImportOptions = R"({"options":{"multiple":false,"filters":[
    {"name":"Spreadsheets & CSV","extensions":["csv","xlsx","xls","tsv"]},
    {"name":"All files","extensions":["*"]}]}})";

std::string jsonText(const std::string& payload) {
  rapidjson::Document document;
  document.Parse(payload.c_str());
  return document.IsString() ? document.GetString() : "(not a text: " + payload + ")";
}

class DialogServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OZLYN_REQUIRE_DISPLAY();
    window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_widget_show(GTK_WIDGET(window_));
    service_ = makeDialogService(
        window_, [this](const fs::path& path) { chosen_.push_back(path); }, &script_);
  }
  void TearDown() override {
    service_.reset();
    if (window_ != nullptr) gtk_widget_destroy(GTK_WIDGET(window_));
  }

  GtkWindow* window_ = nullptr;
  DialogScript script_;
  std::vector<fs::path> chosen_;
  std::unique_ptr<Service> service_;
};

TEST_F(DialogServiceTest, OpenShowsTheImportFiltersAndHandsTheChoiceToTheSink) {
  script_.chooseNext("/home/seller/Downloads/export.csv");
  const CommandReply reply = testing::invokeFromWorker(*service_, "open", kImportOptions);
  ASSERT_TRUE(reply.ok()) << reply.payload;
  EXPECT_EQ(jsonText(reply.payload), "/home/seller/Downloads/export.csv");
  EXPECT_EQ(chosen_, std::vector<fs::path>{"/home/seller/Downloads/export.csv"});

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

TEST_F(DialogServiceTest, SaveWithAFullDefaultPathSuggestsItsLastPart) {
  script_.cancelNext();
  const std::string args = R"({"options":{"defaultPath":")" +
                           (fs::temp_directory_path() / "backup.json").string() + R"("}})";
  ASSERT_TRUE(testing::invokeFromWorker(*service_, "save", args).ok());
  ASSERT_EQ(script_.shown().size(), 1u);
  EXPECT_EQ(script_.shown()[0].suggestedName, "backup.json");
}

TEST_F(DialogServiceTest, CancelAnswersNullAndAllowsNothing) {
  for (const char* command : {"open", "save"}) {
    script_.cancelNext();
    const CommandReply reply = testing::invokeFromWorker(*service_, command, "{}");
    ASSERT_TRUE(reply.ok()) << command << ": " << reply.payload;
    EXPECT_EQ(reply.payload, "null") << command;
  }
  EXPECT_TRUE(chosen_.empty());
}

TEST_F(DialogServiceTest, MessageAnswersWhichButtonWasPressed) {
  const struct {
    const char* args;
    bool press;
    const char* answer;
    const char* buttons;
  } cases[] = {
      {R"({"message":"Backup written."})", true, "true", "Ok"},
      {R"({"message":"Discard the staged changes?","buttons":"OkCancel","kind":"warning"})", true,
       "true", "OkCancel"},
      {R"({"message":"Discard the staged changes?","buttons":"OkCancel"})", false, "false",
       "OkCancel"},
      {R"({"message":"Replace the file?","buttons":"YesNo"})", false, "false", "YesNo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    script_.pressNext(c.press);
    const CommandReply reply = testing::invokeFromWorker(*service_, "message", c.args);
    ASSERT_TRUE(reply.ok()) << reply.payload;
    EXPECT_EQ(reply.payload, c.answer);
    const ShownDialog shown = script_.shown().back();
    EXPECT_EQ(shown.kind, "message");
    EXPECT_EQ(shown.buttons, c.buttons);
    EXPECT_EQ(shown.title, "Ozlyn");
    EXPECT_TRUE(shown.modalToParent);
  }
  EXPECT_EQ(script_.shown()[0].text, "Backup written.");
}

TEST_F(DialogServiceTest, BadRequestsShowNoDialog) {
  const struct {
    const char* command;
    const char* args;
  } cases[] = {
      {"open", R"({"options":{"multiple":true}})"},
      {"open", R"({"options":{"directory":true}})"},
      {"open", R"({"options":{"filters":[{"name":"x","extensions":["*.csv"]}]}})"},
      {"message", R"({"text":"no message field"})"},
      {"ask", R"({"message":"Sure?"})"},
  };
  for (const auto& c : cases) {
    const CommandReply reply = testing::invokeFromWorker(*service_, c.command, c.args);
    EXPECT_FALSE(reply.ok()) << c.command << " " << c.args;
    EXPECT_EQ(reply.payload.rfind(std::string("dialog|") + c.command + ": ", 0), 0u)
        << reply.payload;
  }
  EXPECT_TRUE(script_.shown().empty());
  EXPECT_TRUE(chosen_.empty());
}

TEST_F(DialogServiceTest, AnUnexpectedDialogIsAnErrorNotASilentCancel) {
  const CommandReply reply = testing::invokeFromWorker(*service_, "open", kImportOptions);
  ASSERT_FALSE(reply.ok());
  EXPECT_NE(reply.payload.find("no scripted answer"), std::string::npos) << reply.payload;
  EXPECT_TRUE(chosen_.empty());
}

}  // namespace
}  // namespace ozlyn::host
