// The "store" service as the page calls it: commands through the Service interface with JSON
// arguments (or a raw body), a real AppStore, and a scripted platform for dialogs.
#include "host/store_service/store_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "host/bridge/command_table.h"
#include "host/bridge/permissions.h"
#include "state/json_codec.h"
#include "store/backup_actions.h"
#include "store/store_actions.h"
#include "tests/support/fake_platform.h"

namespace ozlyn::host {
namespace {

using test_support::FakePlatform;

constexpr const char* kExport =
    "Item number,Title,Current price,Available quantity,Custom label (SKU)\n"
    "110000000001,Blue mug,12.50,3,MUG-1\n"
    "110000000002,Red plate,8.00,1,PLATE-1\n";

class StoreServiceTest : public ::testing::Test {
 protected:
  // Boots the store and waits for it before the service gets any command.
  StoreServiceTest() {
    store_.run([](StoreSession& session) { boot(session); }).get();
  }

  // Sends the command from the main window with the arguments parsed from JSON text; "{}" stands
  // for no arguments.
  CommandReply call(std::string_view command, std::string_view args = "{}") {
    CommandRequest request;
    request.service = "store";
    request.command = command;
    request.windowLabel = "main";
    request.args = parseJson(args);
    return service_->invoke(request);
  }

  // A file the page sends as the body of a raw-body command.
  CommandReply send(std::string_view command, std::string_view bytes, std::string name) {
    // The bytes go in the request body and the name goes in a header; tests send names
    // percent-encoded, as in "my%20export.csv".
    CommandRequest request;
    request.service = "store";
    request.command = command;
    request.windowLabel = "main";
    request.body.assign(bytes.begin(), bytes.end());
    request.headers["ozlyn-file-name"] = std::move(name);
    return service_->invoke(request);
  }

  // A refused reply fails the test with its payload and yields a default-constructed value instead
  // of parsed JSON.
  JsonValue answer(std::string_view command, std::string_view args = "{}") {
    const CommandReply reply = call(command, args);
    EXPECT_TRUE(reply.ok()) << command << ": " << reply.payload;
    return reply.ok() ? parseJson(reply.payload) : JsonValue();
  }

  // Returns -1 when the member is missing or not a number, a value no count in these tests can
  // take.
  static double number(const JsonValue& value, std::string_view member) {
    const JsonValue* found = value.find(member);
    return found && found->isNumber() ? found->asNumber() : -1;
  }
  // The "<absent>" sentinel keeps a missing member from passing as an empty string.
  static std::string text(const JsonValue& value, std::string_view member) {
    const JsonValue* found = value.find(member);
    return found && found->isString() ? found->asString() : "<absent>";
  }

  // Expects the active workspace to hold at least one listing, which is why tests import or enter
  // the demo first.
  std::string firstListingId() {
    return store_
        .run([](StoreSession& session) {
          return std::string(activeWorkspace(session.state).listings[0].id.view());
        })
        .get();
  }

  AppStore store_;
  FakePlatform platform_;
  // Declared after store_ and platform_, so both are already built when makeStoreService receives
  // them.
  std::unique_ptr<Service> service_ = makeStoreService(store_, platform_);
};

TEST_F(StoreServiceTest, ThePermissionTableListsExactlyTheServicesCommands) {
  std::vector<std::string_view> permitted;
  // If the table had no "store" entry, permitted would stay empty and the comparison would fail.
  for (const ServicePermission& entry : PermissionTable::standard().entries()) {
    if (entry.service == "store") permitted.assign(entry.commands.begin(), entry.commands.end());
  }
  // Sorted before the comparison, so the test expects storeCommandNames() to come back already in
  // sorted order.
  std::ranges::sort(permitted);
  EXPECT_EQ(permitted, storeCommandNames());
}

TEST_F(StoreServiceTest, AnUnknownCommandIsRefusedByName) {
  const CommandReply reply = call("dropEverything");
  EXPECT_FALSE(reply.ok());
  EXPECT_EQ(reply.payload, unknownCommandMessage("store", "dropEverything"));
}

// message is a substring the reply must contain; code defaults to invalid_arguments, and only the
// draft and revision cases expect not_found.
struct BadArgumentCase {
  const char* name;
  const char* command;
  const char* args;
  const char* message;
  ErrorCode code = ErrorCode::invalid_arguments;
};

class StoreServiceArgumentTest : public StoreServiceTest,
                                 public ::testing::WithParamInterface<BadArgumentCase> {};

TEST_P(StoreServiceArgumentTest, IsRefusedWithItsCodeAndAMessageNamingTheMember) {
  const CommandReply reply = call(GetParam().command, GetParam().args);
  EXPECT_FALSE(reply.ok());
  // Compares code names rather than enum values, so a failure prints readable names.
  EXPECT_EQ(errorCodeName(reply.code), errorCodeName(GetParam().code)) << reply.payload;
  EXPECT_NE(reply.payload.find(GetParam().message), std::string::npos) << reply.payload;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreServiceArgumentTest,
    ::testing::Values(
        BadArgumentCase{"missingListingId", "setManualField", R"({"fieldPath":"price"})",
                        "\"listingId\""},
        BadArgumentCase{"numericChangeId", "undoChange", R"({"changeId":5})", "\"changeId\""},
        BadArgumentCase{"negativeRowIndex", "inventoryRows", R"({"from":-1,"to":5})", "\"from\""},
        BadArgumentCase{"fractionalRowIndex", "inventoryRows", R"({"from":0,"to":2.5})", "\"to\""},
        BadArgumentCase{"settingsNotAnObject", "setSettings", R"({"settings":"dark"})",
                        "\"settings\""},
        BadArgumentCase{"bulkKindUnknown", "previewBulkEdit",
                        R"({"request":{"kind":"title","listingIds":[]}})",
                        R"(Bulk request: "kind" must be "price" or "quantity")"},
        BadArgumentCase{"queryChoiceUnknown", "queryInventory",
                        R"({"query":{"sort":{"direction":"up"}}})", "\"sort.direction\""},
        BadArgumentCase{"columnUnknown", "columnTexts", R"({"key":"colour"})",
                        "\"key\" must be a column of the table"},
        BadArgumentCase{"closedDraft", "commitImport", R"({"draftId":"draft-9","mapping":{}})",
                        "This import was closed", ErrorCode::not_found},
        BadArgumentCase{"unknownRevision", "revisionText", R"({"revisionId":"nope"})",
                        "Prepare it again", ErrorCode::not_found}),
    [](const auto& info) { return std::string(info.param.name); });

// The demo provides the listings. Quantity 41 is staged once; sending the same value again stages
// nothing, and undoLast brings the count back to 0.
TEST_F(StoreServiceTest, StagesAnEditAndUndoesIt) {
  answer("enterDemo");
  const std::string id = firstListingId();
  const JsonValue staged = answer(
      "setManualField", R"({"listingId":")" + id + R"(","fieldPath":"quantity","value":41})");
  EXPECT_EQ(staged.find("staged")->asBool(), true);
  EXPECT_EQ(number(answer("storeStatus"), "changes"), 1);

  // The same value again changes nothing.
  const JsonValue again = answer(
      "setManualField", R"({"listingId":")" + id + R"(","fieldPath":"quantity","value":41})");
  EXPECT_EQ(again.find("staged")->asBool(), false);

  answer("undoLast");
  EXPECT_EQ(number(answer("storeStatus"), "changes"), 0);
}

// The steps run in order and each one starts from the state the previous left. The first, "12.5",
// equals the imported 12.50, so nothing is staged and the newest change stays "none".
TEST_F(StoreServiceTest, ReadsTypedTextOnceAndStagesWhatItStandsFor) {
  send("importWithProgress", kExport, "export.csv");  // the first listing: 12.50, 3 in stock
  const std::string id = firstListingId();
  const auto typeInto = [&](std::string_view field, std::string_view typed) {
    return answer("setManualField", toJsonText(JsonValue::Object{
                                        {"listingId", id}, {"fieldPath", field}, {"text", typed}}));
  };
  const auto newest = [&] {
    return store_
        .run([](StoreSession& session) {
          const ImmutableList<Change>& changes = activeWorkspace(session.state).changes;
          // The newest change is the last in the list; its after value is read as JSON text, so a
          // price shows quoted and a quantity bare.
          return changes.empty() ? std::string("none")
                                 : toJsonText(*changes[changes.size() - 1].after);
        })
        .get();
  };
  struct Step {
    const char* field;
    const char* typed;
    bool staged;
    const char* newest;   // the newest change's value afterwards
    const char* refusal;  // the rules' message when they refuse it; nullptr for none
  };
  constexpr const char* kNotAPrice = "Price is not a valid number";
  constexpr const char* kNotAQuantity = "Quantity must be a non-negative whole number";
  // Prices round half up to cents: "1.005" gives "1.01" and "2.675" gives "2.68". " 19,5 " is
  // trimmed and its comma read as a point, giving "19.50". A refused entry leaves the newest
  // change as it was, and quantity "2.5" is stored as 2.
  for (const Step& step :
       std::vector<Step>{{"price", "12.5", false, "none", nullptr},
                         {"price", "1.005", true, R"("1.01")", nullptr},
                         {"price", "1.01", false, R"("1.01")", nullptr},
                         {"price", "2.675", true, R"("2.68")", nullptr},
                         {"price", "0.125", true, R"("0.13")", nullptr},
                         {"price", " 19,5 ", true, R"("19.50")", nullptr},
                         {"price", "twelve", false, R"("19.50")", kNotAPrice},
                         {"price", "abc", false, R"("19.50")", kNotAPrice},
                         {"price", "0", false, R"("19.50")", "Price must be greater than zero"},
                         {"price", "-5", false, R"("19.50")", "Price must be greater than zero"},
                         {"quantity", "2.5", true, "2", nullptr},
                         {"quantity", "2", false, "2", nullptr},
                         {"quantity", "", false, "2", "Enter a whole number of 0 or more"},
                         {"quantity", "-1", false, "2", kNotAQuantity},
                         {"shippingCost", "free", false, "2", "Enter an amount such as 19.99"}}) {
    const JsonValue reply = typeInto(step.field, step.typed);
    EXPECT_EQ(reply.find("staged")->asBool(), step.staged) << step.field << " " << step.typed;
    EXPECT_EQ(newest(), step.newest) << step.field << " " << step.typed;
    const JsonValue* refusal = reply.find("refusal");
    // The refusal member is always present and is null when the rules accept the text.
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(toJsonText(*refusal), step.refusal ? toJsonText(JsonValue(step.refusal)) : "null")
        << step.field << " " << step.typed;
  }
  // A number under "text" is refused as bad arguments, and the message names the member.
  const CommandReply notText =
      call("setManualField", R"({"listingId":")" + id + R"(","fieldPath":"price","text":12})");
  EXPECT_FALSE(notText.ok());
  EXPECT_NE(notText.payload.find("\"text\""), std::string::npos) << notText.payload;
}

// After 249.99 is staged, "19,5" reads as 19.50, a cut of about 92%. Without confirmCut, or with
// it false, the reply asks instead of staging, and the count stays 1. Written with a point, the
// same amount stages at once.
TEST_F(StoreServiceTest, AsksBeforeADecimalCommaCutsAPriceByMoreThanNinetyPercent) {
  send("importWithProgress", kExport, "export.csv");
  const std::string id = firstListingId();
  const auto typePrice = [&](std::string_view typed, std::optional<bool> confirmed) {
    JsonValue::Object args{{"listingId", id}, {"fieldPath", "price"}, {"text", typed}};
    if (confirmed) args.emplace_back("confirmCut", *confirmed);
    return toJsonText(answer("setManualField", toJsonText(JsonValue(std::move(args)))));
  };
  ASSERT_EQ(typePrice("249.99", std::nullopt),
            R"({"staged":true,"refusal":null,"cutToConfirm":null})");
  const std::string question =
      R"({"staged":false,"refusal":null,"cutToConfirm":{"before":"$249.99","after":"$19.50"}})";
  EXPECT_EQ(typePrice("19,5", std::nullopt), question);
  EXPECT_EQ(typePrice("19,5", false), question);
  EXPECT_EQ(number(answer("storeStatus"), "changes"), 1);
  // The same cut typed with a point is meant as written.
  EXPECT_EQ(typePrice("19.5", std::nullopt),
            R"({"staged":true,"refusal":null,"cutToConfirm":null})");
  // Undo takes back the 19.50 change, so the price is 249.99 again; confirmCut true then stages
  // the comma form, giving 2 changes.
  answer("undoLast");
  EXPECT_EQ(typePrice("19,5", true), R"({"staged":true,"refusal":null,"cutToConfirm":null})");
  EXPECT_EQ(number(answer("storeStatus"), "changes"), 2);
}

TEST_F(StoreServiceTest, AddsATypedPhotoByTheStoresRule) {
  send("importWithProgress", kExport, "export.csv");
  const std::string id = firstListingId();
  const auto add = [&](std::string_view typed) {
    return answer("addPhoto", toJsonText(JsonValue::Object{{"listingId", id}, {"text", typed}}));
  };
  // Surrounding spaces are trimmed before the URL is checked. Adding it again is answered with
  // info, not an error, and stages nothing.
  const JsonValue added = add(" https://x.test/a.jpg ");
  EXPECT_EQ(toJsonText(added), R"({"staged":true,"error":null,"info":null})");
  EXPECT_EQ(toJsonText(add("https://x.test/a.jpg")),
            R"({"staged":false,"error":null,"info":"That photo is already on this listing."})");
  EXPECT_EQ(
      toJsonText(add("x.test/b.jpg")),
      R"({"staged":false,"error":"Enter a full image URL starting with http:// or https://","info":null})");
  // Empty text is neither an error nor a change; in the end only the first photo is staged.
  EXPECT_EQ(toJsonText(add("")), R"({"staged":false,"error":null,"info":null})");
  EXPECT_EQ(number(answer("storeStatus"), "changes"), 1);
}

TEST_F(StoreServiceTest, AnswersTheInventoryInWindowsAndNeverWhole) {
  answer("enterDemo");
  const double listings = number(answer("storeStatus"), "listings");
  ASSERT_GT(listings, 3);

  // A search of blanks only matches every listing, so count equals total, while firstRows limits
  // the rows sent to 2.
  const JsonValue all = answer("queryInventory", R"({"query":{"search":"  "},"firstRows":2})");
  EXPECT_EQ(number(all, "total"), listings);
  EXPECT_EQ(number(all, "count"), listings);
  EXPECT_EQ(all.find("rows")->asArray().size(), 2u);

  // Rows from 1 to 4 give three rows, so the end is exclusive. The first of them is element 1 of
  // inventoryIds, which shows both commands use one order.
  const JsonValue window = answer("inventoryRows", R"({"query":{},"from":1,"to":4})");
  ASSERT_EQ(window.find("rows")->asArray().size(), 3u);
  const JsonValue ids = answer("inventoryIds", R"({"query":{}})");
  ASSERT_EQ(ids.asArray().size(), static_cast<std::size_t>(listings));
  EXPECT_EQ(text(window.find("rows")->asArray()[0], "id"), ids.asArray()[1].asString());

  const JsonValue none =
      answer("queryInventory", R"({"query":{"search":"no such listing anywhere"}})");
  // A search with no match gives a count of 0 while total still reports every listing.
  EXPECT_EQ(number(none, "count"), 0);
  EXPECT_EQ(number(none, "total"), listings);

  // A filter value that is not a boolean is refused, and the message names the filter.
  const CommandReply bad =
      call("queryInventory", R"({"query":{"filters":{"hasChanges":"maybe"}}})");
  EXPECT_FALSE(bad.ok());
  EXPECT_NE(bad.payload.find("hasChanges"), std::string::npos) << bad.payload;
}

TEST_F(StoreServiceTest, TheBulkDialogPreviewsAppliesAndKeepsPresets) {
  send("importWithProgress", kExport, "export.csv");
  const JsonValue ids = answer("inventoryIds", R"({"query":{}})");
  const std::string request = toJsonText(
      JsonValue::Object{{"kind", "price"},
                        {"listingIds", ids},
                        {"controls", JsonValue::Object{{"priceMode", "set"}, {"amount", "9.99"}}}});
  // Both imported listings are in the request and both prices differ from 9.99, so the preview
  // counts 2 rows and 2 changes, yet stages nothing.
  const JsonValue preview = answer("previewBulkEdit", R"({"request":)" + request + "}");
  EXPECT_EQ(number(preview, "rowCount"), 2);
  EXPECT_EQ(number(preview, "changeCount"), 2);
  EXPECT_EQ(number(answer("storeStatus"), "changes"), 0);  // a preview stages nothing

  const JsonValue applied = answer("applyBulkEdit", R"({"request":)" + request + "}");
  EXPECT_EQ(text(applied, "step"), "commit");
  EXPECT_EQ(number(answer("storeStatus"), "changes"), 2);
  // Undoing the bulk operation by its id takes back both of its changes together.
  answer("undoBulkOp", R"({"bulkOpId":")" + text(applied, "bulkOpId") + R"("})");
  EXPECT_EQ(number(answer("storeStatus"), "changes"), 0);

  const JsonValue added = answer(
      "addTemplate",
      R"({"preset":{"name":"Clearance","bulkKind":"price","controls":{"priceMode":"round99"}}})");
  const JsonValue presets = answer("bulkPresets", R"({"kind":"price"})");
  ASSERT_EQ(presets.asArray().size(), 1u);
  // The preset's payload sets priceMode to round99 while the amount passed in the controls is
  // kept; only the mode is checked.
  const JsonValue chosen =
      answer("controlsFromPreset",
             toJsonText(JsonValue::Object{{"payload", *presets.asArray()[0].find("payload")},
                                          {"controls", JsonValue::Object{{"amount", "5.00"}}}}));
  EXPECT_EQ(text(chosen, "priceMode"), "round99");
  EXPECT_EQ(answer("bulkPresets", R"({"kind":"quantity"})").asArray().size(), 0u);
  EXPECT_TRUE(answer("deleteTemplate", R"({"templateId":")" + text(added, "id") + R"("})")
                  .find("deleted")
                  ->asBool());
  // A kind other than price or quantity is refused, while a known kind with no presets gives an
  // empty list.
  EXPECT_FALSE(call("bulkPresets", R"({"kind":"colour"})").ok());
}

TEST_F(StoreServiceTest, TheDrawerOfAnUnknownListingIsNull) {
  EXPECT_TRUE(answer("listingDetail", R"({"listingId":"gone"})").isNull());
}

TEST_F(StoreServiceTest, ImportsAFileThePageSentAndReportsTheOutcome) {
  // The percent-encoded header name is decoded, so "my%20export.csv" is reported as "my
  // export.csv", and the listings go into the real workspace.
  const JsonValue outcome =
      parseJson(send("importWithProgress", kExport, "my%20export.csv").payload);
  EXPECT_EQ(text(outcome, "kind"), "complete");
  EXPECT_EQ(text(outcome, "fileName"), "my export.csv");
  EXPECT_EQ(number(outcome, "listings"), 2);
  const JsonValue status = answer("storeStatus");
  EXPECT_EQ(number(status, "listings"), 2);
  EXPECT_EQ(text(status, "workspace"), "real");
}

TEST_F(StoreServiceTest, RefusesSentBytesWithoutAPlainFileName) {
  // An empty name, an encoded path with slashes and an invalid percent escape are all refused as
  // bad arguments, and the message names the header.
  for (const char* name : {"", "..%2Fetc%2Fpasswd", "bad%zzname"}) {
    const CommandReply reply = send("importFile", kExport, name);
    EXPECT_FALSE(reply.ok()) << name;
    EXPECT_EQ(reply.code, ErrorCode::invalid_arguments) << name;
    EXPECT_NE(reply.payload.find("Ozlyn-File-Name"), std::string::npos) << reply.payload;
  }
  // None of the refused sends imported anything.
  EXPECT_EQ(number(answer("storeStatus"), "listings"), 0);
}

TEST_F(StoreServiceTest, WithoutSentBytesTheHostAsksForTheFile) {
  // With no body the host opens the platform's file dialog: a cancelled pick answers "cancelled",
  // a scripted pick imports, and each answer counts as one pick.
  platform_.cancelNextPick();
  EXPECT_EQ(text(answer("importWithProgress"), "kind"), "cancelled");
  platform_.pickNext({"picked.csv", kExport});
  const JsonValue picked = answer("importWithProgress");
  EXPECT_EQ(text(picked, "kind"), "complete");
  EXPECT_EQ(text(picked, "fileName"), "picked.csv");
  EXPECT_EQ(platform_.pickCalls(), 2u);
}

TEST_F(StoreServiceTest, ADraftKeepsItsTableAndCommitsWithTheUsersMapping) {
  // importFile stops at a draft with the table's columns, rows and a proposed mapping, and stores
  // nothing until the commit.
  const JsonValue draft = parseJson(send("importFile", kExport, "export.csv").payload);
  ASSERT_EQ(text(draft, "kind"), "draft");
  EXPECT_EQ(number(draft, "rowCount"), 2);
  EXPECT_EQ(draft.find("sampleRows")->asArray().size(), 2u);
  EXPECT_EQ(draft.find("columns")->asArray().size(), 5u);
  // Nothing is stored before the commit.
  EXPECT_EQ(number(answer("storeStatus"), "listings"), 0);

  JsonValue::Object mapping = draft.find("proposal")->find("mapping")->asObject();
  // The commit uses the user's mapping, not the proposal: the sku column is dropped here and the
  // import still succeeds.
  std::erase_if(mapping, [](const JsonValue::Member& member) { return member.first == "sku"; });
  const std::string args = toJsonText(JsonValue::Object{
      {"draftId", *draft.find("draftId")}, {"mapping", JsonValue(std::move(mapping))}});
  const JsonValue committed = answer("commitImport", args);
  EXPECT_EQ(number(committed, "imported"), 2);
  EXPECT_EQ(number(answer("storeStatus"), "listings"), 2);

  // The draft is closed by its commit.
  const CommandReply twice = call("commitImport", args);
  // A second commit with the same draft id is refused.
  EXPECT_FALSE(twice.ok());
}

TEST_F(StoreServiceTest, PreparesTheUpdateAndSavesItWhereTheUserChooses) {
  send("importWithProgress", kExport, "export.csv");
  const std::string id = firstListingId();
  answer("setManualField", R"({"listingId":")" + id + R"(","fieldPath":"price","value":"13.00"})");
  // One staged price change prepares one revision with a preview; its id is then used to read the
  // full text and to save it.
  const JsonValue prepared = answer("generateRevisionFile", R"({"formatId":"ebay-file-exchange"})");
  EXPECT_EQ(number(prepared, "changeCount"), 1);
  EXPECT_FALSE(prepared.find("hasBlockingErrors")->asBool());
  const auto& preview = prepared.find("previewLines")->asArray();
  ASSERT_FALSE(preview.empty());
  const std::string revisionId = text(prepared, "revisionId");

  const JsonValue whole = answer("revisionText", R"({"revisionId":")" + revisionId + R"("})");
  EXPECT_NE(text(whole, "content").find("13.00"), std::string::npos);

  platform_.saveNextTo("/home/seller/update.csv");
  const JsonValue saved = answer(
      "saveRevisionFile", R"({"revisionId":")" + revisionId + R"(","fileName":"my:update"})");
  EXPECT_EQ(text(saved, "path"), "/home/seller/update.csv");
  ASSERT_EQ(platform_.saveCalls().size(), 1u);
  // The ":" in the requested name becomes "-" and ".csv" is added, and the text saved is the same
  // content revisionText returned.
  EXPECT_EQ(platform_.saveCalls()[0].fileName, "my-update.csv");
  EXPECT_EQ(platform_.saveCalls()[0].text, text(whole, "content"));

  // A cancelled save dialog is not an error: the reply's path is null.
  platform_.cancelNextSave();
  const JsonValue cancelledSave =
      answer("saveRevisionFile", R"({"revisionId":")" + revisionId + R"("})");
  EXPECT_TRUE(cancelledSave.find("path")->isNull());
}

TEST_F(StoreServiceTest, AReportReadThroughTheHostsDialogListsWhatEbayRefused) {
  send("importWithProgress", kExport, "export.csv");
  EXPECT_EQ(number(answer("resultReportRows"), "count"), 0);
  platform_.pickNext({"result.csv",
                      "Item ID,Status,Error Message\n"
                      "110000000001,Success,\n"
                      "110000000002,Failure,Price is below the minimum\n"});
  // The result file comes through the scripted dialog; of its two rows only the failed one counts
  // as rejected.
  const JsonValue outcome = answer("importResultFile");
  EXPECT_EQ(text(outcome, "kind"), "complete");
  EXPECT_EQ(number(outcome, "rejected"), 1);

  const JsonValue rows = answer("resultReportRows", R"({"from":0,"to":10})");
  EXPECT_EQ(text(rows, "fileName"), "result.csv");
  EXPECT_EQ(number(rows, "count"), 1);
  const auto& list = rows.find("rows")->asArray();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(text(list[0], "itemId"), "110000000002");
  EXPECT_EQ(text(list[0], "message"), "Price is below the minimum");

  // A negative start of the window is refused as bad arguments.
  const CommandReply badWindow = call("resultReportRows", R"({"from":-1})");
  EXPECT_EQ(badWindow.code, ErrorCode::invalid_arguments);
}

TEST_F(StoreServiceTest, ExportsTheRealInventoryNestedAndIndented) {
  send("importWithProgress", kExport, "export.csv");
  // The backup covers the real inventory even while the sample workspace is shown.
  answer("enterDemo");  // the export is of the real inventory, whatever is shown
  platform_.saveNextTo("/home/seller/backup.json");
  const JsonValue saved = answer("exportBackup");
  EXPECT_EQ(text(saved, "path"), "/home/seller/backup.json");
  const std::vector<FakePlatform::SaveCall> saves = platform_.saveCalls();
  ASSERT_EQ(saves.size(), 1u);
  const FakePlatform::SaveCall& file = saves[0];
  EXPECT_TRUE(file.fileName.starts_with("ozlyn-backup-") && file.fileName.ends_with(".json"))
      << file.fileName;
  // The file is indented JSON starting with "app"; the listings sit under realWorkspace, and there
  // is no top-level listings member.
  EXPECT_TRUE(file.text.starts_with("{\n  \"app\": \"ozlyn\",\n  \"version\": ")) << file.text;
  const JsonValue document = parseJson(file.text);
  EXPECT_EQ(number(document, "schemaVersion"), 3);
  EXPECT_EQ(document.find("realWorkspace")->find("listings")->asArray().size(), 2u);
  EXPECT_EQ(document.find("listings"), nullptr);
}

TEST_F(StoreServiceTest, TheSupportBundleCountsTheVisibleWorkspaceAndNothingElse) {
  send("importWithProgress", kExport, "export.csv");
  // Cancelling the dialog still leaves the prepared save call on record, so its contents can be
  // checked; the reply's path is null.
  platform_.cancelNextSave();
  EXPECT_TRUE(answer("exportSupportBundle").find("path")->isNull());
  const std::vector<FakePlatform::SaveCall> saves = platform_.saveCalls();
  ASSERT_EQ(saves.size(), 1u);
  const FakePlatform::SaveCall& file = saves[0];
  EXPECT_TRUE(file.fileName.starts_with("ozlyn-support-")) << file.fileName;
  // The bundle's file name holds no ":", and its text counts listings without including any
  // listing's title.
  EXPECT_EQ(file.fileName.find(':'), std::string::npos);
  const JsonValue bundle = parseJson(file.text);
  EXPECT_EQ(text(bundle, "host"), "desktop");
  EXPECT_NE(text(bundle, "timezone"), "");
  const JsonValue& store = *bundle.find("store");
  EXPECT_EQ(text(store, "workspace"), "real");
  EXPECT_EQ(number(*store.find("counts"), "listings"), 2);
  EXPECT_EQ(file.text.find("Blue mug"), std::string::npos);
}

TEST_F(StoreServiceTest, BackupsNeedTheDesktopsFolder) {
  // store_ was built with no backup folder, so a restore is refused as unavailable with the fixed
  // message.
  const CommandReply reply = call("restoreFromBackup", R"({"name":"ozlyn-backup-x.json"})");
  EXPECT_FALSE(reply.ok());
  EXPECT_EQ(reply.code, ErrorCode::unavailable);
  EXPECT_EQ(reply.payload, kBackupsUnavailable);
}

}  // namespace
}  // namespace ozlyn::host
