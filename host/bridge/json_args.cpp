// The text answer of the native services; see json_args.h.
#include "host/bridge/json_args.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace ozlyn::host {

std::string jsonString(std::string_view text) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
  return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace ozlyn::host
