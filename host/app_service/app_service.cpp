// The "app" and "event" services.
#include "host/app_service/app_service.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <exception>
#include <string>

#include "state/app_identity.h"

namespace ozlyn::host {
namespace {

std::string jsonString(std::string_view text) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
  return {buffer.GetString(), buffer.GetSize()};
}

std::string jsonText(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return {buffer.GetString(), buffer.GetSize()};
}

class AppService final : public Service {
 public:
  std::string_view name() const noexcept override { return "app"; }
  CommandReply invoke(const CommandRequest& request) noexcept override {
    const AppIdentity& identity = appIdentity();
    if (request.command == "name") return CommandReply::json(jsonString(identity.productName));
    if (request.command == "version") return CommandReply::json(jsonString(identity.version));
    if (request.command == "identifier") {
      return CommandReply::json(jsonString(identity.identifier));
    }
    return CommandReply::error("plugin:app|" + request.command + " is not a command of app");
  }
};

class EventService final : public Service {
 public:
  explicit EventService(PageEvents& events) : events_(events) {}
  std::string_view name() const noexcept override { return "event"; }
  CommandReply invoke(const CommandRequest& request) noexcept override {
    if (request.command != "emit") {
      return CommandReply::error("plugin:event|" + request.command + " is not a command of event");
    }
    const auto& args = request.args;
    if (!args.IsObject() || !args.HasMember("event") || !args["event"].IsString()) {
      return CommandReply::error("plugin:event|emit needs an \"event\" name");
    }
    const std::string payload = args.HasMember("payload") ? jsonText(args["payload"]) : "null";
    try {
      events_.emit(args["event"].GetString(), payload);
    } catch (const std::exception& error) {
      return CommandReply::error(error.what());
    }
    return CommandReply::json("null");
  }

 private:
  PageEvents& events_;
};

}  // namespace

std::unique_ptr<Service> makeAppService() {
  return std::make_unique<AppService>();
}

std::unique_ptr<Service> makeEventService(PageEvents& events) {
  return std::make_unique<EventService>(events);
}

}  // namespace ozlyn::host
