// What the window and webview services share: the label check and answering a query with
// JSON written on the GTK main thread, in physical pixels as the page expects.
#pragma once

#include <functional>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "host/bridge/service.h"

namespace ozlyn::host::detail {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void writeSize(JsonWriter& json, int width, int height);
void writePosition(JsonWriter& json, int x, int y);

// The only window (and web view) is "main"; a request naming another one is refused rather
// than answered about the wrong one. A missing label means "main".
void requireMainLabel(const CommandRequest& request);

// Runs `write` on the main thread and answers the JSON it wrote. Call from a worker thread.
[[nodiscard]] CommandReply answerOnMainThread(std::function<void(JsonWriter&)> write);

}  // namespace ozlyn::host::detail
