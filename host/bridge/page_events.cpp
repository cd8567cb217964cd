// Host-to-page events: name checks and the script that reaches the bridge's listeners.
#include "host/bridge/page_events.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <stdexcept>

namespace ozlyn::host {
namespace {

// Re-serialised so that only plain JSON, never arbitrary script text, reaches the page.
std::string canonicalJson(std::string_view text) {
  rapidjson::Document document;
  document.Parse(text.data(), text.size());
  if (document.HasParseError()) throw std::invalid_argument("the event payload is not JSON");
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  document.Accept(writer);
  return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace

bool PageEvents::isEventName(std::string_view name) noexcept {
  constexpr std::string_view kPrefix = "ozlyn:";
  if (!name.starts_with(kPrefix) || name.size() == kPrefix.size() || name.size() > 128) {
    return false;
  }
  return std::ranges::all_of(name.substr(kPrefix.size()), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == ':' || c == '.';
  });
}

std::string PageEvents::dispatchScript(std::string_view name, std::string_view payloadJson) {
  if (!isEventName(name)) {
    throw std::invalid_argument("\"" + std::string(name) +
                                "\" is not an event name (expected ozlyn:lower-case-words)");
  }
  return "window.__OZLYN__&&window.__OZLYN__.dispatchEvent(\"" + std::string(name) + "\"," +
         canonicalJson(payloadJson) + ");";
}

void PageEvents::attach(Deliverer deliverer) {
  std::lock_guard lock(mutex_);
  deliverer_ = std::move(deliverer);
}

void PageEvents::emit(std::string_view name, std::string_view payloadJson) {
  std::string script = dispatchScript(name, payloadJson);
  std::lock_guard lock(mutex_);
  if (deliverer_) deliverer_(std::move(script));
}

}  // namespace ozlyn::host
