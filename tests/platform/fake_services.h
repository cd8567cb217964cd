// Stand-ins for the host's "dialog" and "opener" services: they record every request as the
// adapter built it and answer what the test scripted. The dialog adds a chosen path to the fs
// scope before answering, as the real one does, unless told not to.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/bridge/json_args.h"
#include "host/bridge/service.h"
#include "host/fs/fs.h"
#include "state/json_codec.h"

namespace ozlyn::testing {

struct RecordedRequest {
  std::string service;
  std::string command;
  std::string windowLabel;
  std::string argsJson;
};

class RecordingService : public host::Service {
 public:
  explicit RecordingService(std::string name) : name_(std::move(name)) {}

  [[nodiscard]] std::string_view name() const noexcept override { return name_; }

  [[nodiscard]] host::CommandReply invoke(const host::CommandRequest& request) noexcept override {
    std::lock_guard lock(mutex_);
    requests_.push_back(
        {request.service, request.command, request.windowLabel, toJsonText(request.args)});
    if (replies_.empty()) {
      return host::CommandReply::error(ErrorCode::internal, "no reply was scripted for this call");
    }
    Scripted next = std::move(replies_.front());
    replies_.pop_front();
    if (next.beforeReplying) next.beforeReplying();
    return std::move(next.reply);
  }

  // Answers the next call with `reply`, running `beforeReplying` first.
  void replyNext(host::CommandReply reply, std::function<void()> beforeReplying = {}) {
    std::lock_guard lock(mutex_);
    replies_.push_back({std::move(reply), std::move(beforeReplying)});
  }

  [[nodiscard]] std::vector<RecordedRequest> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  struct Scripted {
    host::CommandReply reply;
    std::function<void()> beforeReplying;
  };

  std::string name_;
  mutable std::mutex mutex_;
  std::deque<Scripted> replies_;
  std::vector<RecordedRequest> requests_;
};

class FakeDialogService final : public RecordingService {
 public:
  explicit FakeDialogService(std::shared_ptr<host::FileScope> scope)
      : RecordingService("dialog"), scope_(std::move(scope)) {}

  // The user chose `path`; like the real dialog, it joins the scope before the answer.
  void chooseNext(const std::filesystem::path& path) {
    replyNext(pathReply(path), [scope = scope_, path] { scope->allowUserChosen(path); });
  }
  // The user chose `path`, but it never reached the scope.
  void chooseNextOutsideScope(const std::filesystem::path& path) { replyNext(pathReply(path)); }
  void cancelNext() { replyNext(host::CommandReply::json("null")); }
  void failNext(std::string message) {
    replyNext(host::CommandReply::error(ErrorCode::internal, std::move(message)));
  }

 private:
  static host::CommandReply pathReply(const std::filesystem::path& path) {
    return host::CommandReply::json(host::jsonString(path.string()));
  }

  std::shared_ptr<host::FileScope> scope_;
};

class FakeOpenerService final : public RecordingService {
 public:
  FakeOpenerService() : RecordingService("opener") {}

  void succeedNext() { replyNext(host::CommandReply::json("null")); }
  void failNext(std::string message) {
    replyNext(host::CommandReply::error(ErrorCode::internal, std::move(message)));
  }
};

}  // namespace ozlyn::testing
