// Shared pieces of the view tests: a booted store over a small document, records built in a
// line each, and reading members of a view by path.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/json_codec.h"
#include "state/listing_fields.h"
#include "store/app_store.h"
#include "store/backups/backups.h"
#include "store/store_actions.h"

namespace ozlyn::views_test {

// A repository that loads `initial` and forgets what it saves, under any repository id.
class FixedRepository final : public StateRepository {
 public:
  // Both the document and the id are taken by value and moved in, so the repository holds its own
  // copies.
  FixedRepository(StateDocument initial, std::string id)
      : initial_(std::move(initial)), id_(std::move(id)) {}
  std::string_view id() const noexcept override { return id_; }
  // Returns a copy of the initial document on every load; nothing saved ever reaches it.
  std::optional<StateDocument> load() override { return initial_; }
  // Saves are dropped, so a test's actions never change what a later load returns.
  void save(const StateDocument&) override {}

 private:
  StateDocument initial_;
  std::string id_;
};

// A store booted over `workspace`, its repository named `repo`.
class ViewStore {
 public:
  // Wraps the workspace in a schema version 3 document; backups stays null unless a test supplies
  // a folder.
  explicit ViewStore(Workspace workspace = {}, std::string repo = "memory",
                     std::shared_ptr<BackupFolder> backups = nullptr) {
    StateDocument document;
    document.schemaVersion = 3;
    document.workspace = std::move(workspace);
    AppStoreOptions options;
    // The lambda captures the document and the name by value, because the store may call the
    // factory after this constructor has returned.
    options.createRepository = [document, repo] {
      return std::make_unique<FixedRepository>(document, repo);
    };
    options.backups = std::move(backups);
    store_ = std::make_unique<AppStore>(std::move(options));
    // Boot runs and is waited on here, so every later run sees the loaded document.
    store_->run([](StoreSession& s) { boot(s); }).get();
  }

  // Blocks on the store's result and hands back whatever the action returns, or nothing for a void
  // action.
  template <class Action>
  auto run(Action action) {
    return store_->run(std::move(action)).get();
  }

 private:
  std::unique_ptr<AppStore> store_;
};

// Fills only what the views tests use: price 10.00 and quantity 1 by default, plus a shipping
// service.
inline Listing listing(std::string id, std::string itemId, std::string title,
                       std::string price = "10.00", double quantity = 1) {
  Listing l;
  l.id = id;
  l.itemId = itemId;
  l.title = title;
  l.price = price;
  l.quantity = quantity;
  l.shipping.service = "USPS Ground Advantage";
  return l;
}

inline Change change(std::string id, std::string listingId, std::string field, FieldValue before,
                     FieldValue after, std::string createdAt) {
  Change c;
  c.id = std::move(id);
  c.listingId = std::move(listingId);
  c.field = std::move(field);
  c.before = std::move(before);
  c.after = std::move(after);
  c.createdAt = std::move(createdAt);
  return c;
}

// Changes default to none, giving a workspace with nothing staged.
inline Workspace workspaceOf(std::vector<Listing> listings, std::vector<Change> changes = {}) {
  Workspace workspace;
  workspace.listings = ImmutableList<Listing>(std::move(listings));
  workspace.changes = ImmutableList<Change>(std::move(changes));
  return workspace;
}

// The member at a dotted path ("readiness.status", "groups.0.title"); fails the test when absent.
inline const JsonValue& at(const JsonValue& value, std::string_view path) {
  // Walks the path one step at a time. Example: "rows.0.title" goes to member rows, then element 0
  // of that array, then member title.
  const JsonValue* current = &value;
  while (!path.empty()) {
    const std::size_t dot = path.find('.');
    const std::string_view step = path.substr(0, dot);
    // When no dot is left, the rest of the path becomes empty and the loop stops after this step.
    path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    if (current->isArray()) {
      // Inside an array each step is read as an index; std::stoul throws on a step that is not a
      // number.
      const std::size_t index = std::stoul(std::string(step));
      if (index >= current->asArray().size()) {
        ADD_FAILURE() << "no element " << step;
        // A missing step records a non-fatal failure and returns a shared default-constructed
        // value, so the caller's checks can still run.
        static const JsonValue missing;
        return missing;
      }
      current = &current->asArray()[index];
    } else {
      const JsonValue* member = current->find(step);
      if (member == nullptr) {
        ADD_FAILURE() << "no member " << step << " in " << toJsonText(*current);
        static const JsonValue missing;
        return missing;
      }
      current = member;
    }
  }
  return *current;
}

inline std::string text(const JsonValue& value, std::string_view path) {
  const JsonValue& found = at(value, path);
  // Strings come back without quotes and other values as JSON text, so a count of 3 compares equal
  // to "3".
  return found.isString() ? found.asString() : toJsonText(found);
}

inline std::size_t length(const JsonValue& value, std::string_view path) {
  const JsonValue& found = at(value, path);
  // Anything that is not an array, a missing member included, counts as length 0.
  return found.isArray() ? found.asArray().size() : 0;
}

}  // namespace ozlyn::views_test
