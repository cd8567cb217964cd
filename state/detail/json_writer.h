// The writing half of the codec: every record and value onto a text writer.
// Internal to state/; the public entry points are in json_codec.h.
#pragma once

#include <string>

#include "state/detail/text_writer.h"
#include "state/records.h"

namespace ozlyn::detail {

void writeNumber(TextWriter& writer, double value);
void writeValue(TextWriter& writer, const JsonValue& value);
void writeWorkspaceFields(TextWriter& writer, const Workspace& workspace);

template <class Record>
void writeRecord(TextWriter& writer, const Record& record);

// Runs `write` on a writer over a buffer of `capacity` bytes and returns the text.
template <class Write>
std::string writeText(std::size_t capacity, Write&& write) {
  TextWriter writer(capacity);
  write(writer);
  return writer.release();
}

}  // namespace ozlyn::detail
