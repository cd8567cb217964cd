// The label check and JSON answers of the window and webview services; see window_json.h.
#include "host/gui_services/detail/window_json.h"

#include "host/bridge/json_args.h"
#include "host/gui_services/detail/main_thread.h"

namespace ozlyn::host::detail {

// The caller chooses the numbers, so whether they are logical or physical pixels is up to it.
void writeSize(JsonWriter& json, int width, int height) {
  json.StartObject();
  json.Key("width");
  json.Int(width);
  json.Key("height");
  json.Int(height);
  json.EndObject();
}

void writePosition(JsonWriter& json, int x, int y) {
  json.StartObject();
  json.Key("x");
  json.Int(x);
  json.Key("y");
  json.Int(y);
  json.EndObject();
}

void requireMainLabel(const CommandRequest& request) {
  // Any label but "main" is refused before any window state is read. "settings" gives not_found.
  const std::string label = optionalString(request.args, "label").value_or("main");
  if (label != "main")
    throw Error(ErrorCode::not_found, "there is no window labelled \"" + label + "\"");
}

// The lambda owns `write`, and the buffer and the reply are built on the main thread.
// runOnMainThread then hands back the finished CommandReply.
CommandReply answerOnMainThread(std::function<void(JsonWriter&)> write) {
  return runOnMainThread<CommandReply>([write = std::move(write)] {
    rapidjson::StringBuffer buffer;
    JsonWriter json(buffer);
    write(json);
    return CommandReply::json({buffer.GetString(), buffer.GetSize()});
  });
}

}  // namespace ozlyn::host::detail
