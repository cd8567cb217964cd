// The "app", "event" and "image" services.
#include "host/app_service/app_service.h"

#include "host/bridge/command_table.h"
#include "host/bridge/json_args.h"
#include "state/app_identity.h"
#include "state/json_codec.h"

namespace ozlyn::host {
namespace {

// Takes a pointer to one AppIdentity field, so one helper serves all three "app" commands; it
// reads that field from appIdentity() on each call and returns it as a JSON string, e.g.
// &AppIdentity::version gives the version text quoted by jsonString.
CommandReply identityText(std::string_view AppIdentity::*field) {
  return CommandReply::json(jsonString(appIdentity().*field));
}

class AppService final : public Service {
 public:
  std::string_view name() const noexcept override { return "app"; }
  CommandReply invoke(const CommandRequest& request) noexcept override {
    return commands_.dispatch(request);
  }

 private:
  // All three handlers ignore the request, so any arguments sent with these commands are never
  // read.
  CommandTable commands_{
      "app",
      {{"name", [](const CommandRequest&) { return identityText(&AppIdentity::productName); }},
       {"version", [](const CommandRequest&) { return identityText(&AppIdentity::version); }},
       {"identifier",
        [](const CommandRequest&) { return identityText(&AppIdentity::identifier); }}}};
};

class EventService final : public Service {
 public:
  // The command table is built here in the constructor from this object and emit, so its one
  // "emit" entry calls back into this service.
  explicit EventService(PageEvents& events)
      : events_(events), commands_("event", {{"emit", handlerOf(this, &EventService::emit)}}) {}
  std::string_view name() const noexcept override { return "event"; }
  CommandReply invoke(const CommandRequest& request) noexcept override {
    return commands_.dispatch(request);
  }

 private:
  CommandReply emit(const CommandRequest& request) {
    const std::string event = requireString(request.args, "event");
    // A missing payload is passed on as the JSON text null; a present one is written back out as
    // JSON text, so listeners receive text and not the parsed value.
    const JsonValue* payload = request.args.find("payload");
    events_.emit(event, payload == nullptr ? "null" : toJsonText(*payload));
    // The page always gets JSON null back once the event has been handed to events_.
    return CommandReply::json("null");
  }

  // A reference to the PageEvents given to makeEventService, which must outlive this service.
  PageEvents& events_;
  CommandTable commands_;
};

// The page can obtain no image: the commands that make one (from bytes, a path or the window
// icon) are not permitted. So every id is unknown, and size says so rather than guessing.
class ImageService final : public Service {
 public:
  std::string_view name() const noexcept override { return "image"; }
  CommandReply invoke(const CommandRequest& request) noexcept override {
    return commands_.dispatch(request);
  }

 private:
  // Reads rid only to name it in the message; every call answers not_found.
  static CommandReply size(const CommandRequest& request) {
    return CommandReply::error(ErrorCode::not_found,
                               "there is no image with id " +
                                   std::to_string(requireUint(request.args, "rid")) +
                                   ": this host hands out no images");
  }

  CommandTable commands_{"image", {{"size", size}}};
};

}  // namespace

// Each factory call makes a new, independent service object owned by the caller.
std::unique_ptr<Service> makeAppService() {
  return std::make_unique<AppService>();
}

std::unique_ptr<Service> makeEventService(PageEvents& events) {
  return std::make_unique<EventService>(events);
}

std::unique_ptr<Service> makeImageService() {
  return std::make_unique<ImageService>();
}

}  // namespace ozlyn::host
