// A small inventory in a real store for the inventory query tests: six listings whose imported
// values cover every filter, search and sort case, and helpers that run queries in the store.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "state/json_codec.h"
#include "state/state_document.h"
#include "store/change_actions.h"
#include "store/inventory/inventory_query.h"
#include "store/store_actions.h"
#include "tests/store/store_test_support.h"

namespace ozlyn::inventory_test {

// Stored order ls_1 … ls_6; creation days 1, 2, 3, 3, 5, 4.
inline StateDocument sixListings() {
  return *normaliseState(
      R"({"schemaVersion":3,"listings":[)"
      R"({"id":"ls_1","itemId":"1001","sku":"SKU-item 10","title":"Smartphone 128GB",)"
      R"("model":"iPhone 13","price":"300.00","quantity":2,"condition":"Used",)"
      R"("categoryName":"Phones","status":"active","localStatus":"ok",)"
      R"("images":["ftp://x/1.jpg","HTTPS://img/1.jpg"],"createdAt":"2026-01-01T00:00:00.000Z"},)"
      R"({"id":"ls_2","itemId":"1002","sku":"item 2","title":"Écran case","price":"15.00",)"
      R"("quantity":4,"condition":"New","categoryName":"Cases","status":"sold",)"
      R"("localStatus":"attention","createdAt":"2026-01-02T00:00:00.000Z"},)"
      R"({"id":"ls_3","itemId":"1003","sku":"item 10","title":"ecran Cable","price":"abc",)"
      R"("quantity":1,"condition":"New","status":"unsold","localStatus":"ok",)"
      R"("itemSpecifics":{"Colour":"Midnight Blue"},"createdAt":"2026-01-03T00:00:00.000Z"},)"
      R"({"id":"ls_4","itemId":"1004","title":"Charger","price":"20.00","quantity":3,)"
      R"("status":"active","localStatus":"updated","shipping":{"service":""},)"
      R"("createdAt":"2026-01-03T00:00:00.000Z"},)"
      R"({"id":"ls_5","itemId":"1005","title":"charger","price":"7.50","quantity":10,)"
      R"("condition":"Used","categoryName":"Cases","status":"ended","localStatus":"ok",)"
      R"("createdAt":"2026-01-05T00:00:00.000Z"},)"
      R"({"id":"ls_6","itemId":"1006","title":"Tablet 10 inch","price":"120.00","quantity":0,)"
      R"("condition":"Refurbished","categoryName":"Tablets","status":"draft",)"
      R"("localStatus":"rejected","createdAt":"2026-01-04T00:00:00.000Z"})"
      R"(]})");
}

class InventoryStore {
 public:
  explicit InventoryStore(StateDocument document = sixListings())
      : store_(test_support::optionsWith(
            std::make_shared<test_support::RecordingRepository>(std::move(document)))) {
    store_.run([](StoreSession& s) { boot(s); }).get();
  }

  template <class Action>
  auto run(Action action) {
    return store_.run(std::move(action)).get();
  }
  AppStore& store() { return store_; }

  JsonValue query(const std::string& queryJson, std::size_t firstRows = 1000) {
    const InventoryQuery query = inventoryQueryFromJson(parseJson(queryJson));
    return run([&](StoreSession& s) { return queryInventory(s, query, firstRows); });
  }
  std::vector<std::string> ids(const std::string& queryJson) {
    const InventoryQuery query = inventoryQueryFromJson(parseJson(queryJson));
    return run([&](StoreSession& s) { return inventoryIds(s, query); });
  }
  bool stage(const std::string& listingId, const std::string& field, JsonValue value) {
    return run([&](StoreSession& s) { return setManualField(s, listingId, field, value); });
  }

 private:
  AppStore store_;
};

}  // namespace ozlyn::inventory_test
