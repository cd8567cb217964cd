// The writing half of the codec: every record and value onto a RapidJSON writer.
// Internal to state/; the public entry points are in json_codec.h.
#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

#include "state/records.h"

namespace ozlyn::detail {

using TextWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void writeNumber(TextWriter& writer, double value);
void writeValue(TextWriter& writer, const JsonValue& value);
void writeWorkspaceFields(TextWriter& writer, const Workspace& workspace);

template <class Record>
void writeRecord(TextWriter& writer, const Record& record);

// Runs `write` on a writer over a buffer of `capacity` bytes and returns the text.
template <class Write>
std::string writeText(std::size_t capacity, Write&& write) {
  rapidjson::StringBuffer buffer(nullptr, capacity);
  TextWriter writer(buffer);
  write(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace ozlyn::detail
