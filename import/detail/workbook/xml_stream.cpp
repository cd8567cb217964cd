// XmlStream: expat callbacks forwarded to an XmlHandler, with handler exceptions carried across
// the C library and a refusal of every document type declaration.
#include "import/detail/workbook/xml_stream.h"

#include <expat.h>

#include <climits>
#include <cstring>
#include <exception>

#include "import/import.h"

namespace ozlyn::import_detail {
namespace {

// Drives expat over a part's bytes and passes each start tag, end tag and text run to an
// XmlHandler, with namespace prefixes stripped. Each parse call installs its callbacks with a
// fresh CallbackState on its own stack frame, so an exception thrown in a callback is stored
// there, the parser is stopped, and the exception is rethrown after XML_Parse returns instead of
// unwinding through C frames. A doctype start sets doctypeSeen_, which lives in the stream and
// outlives the state, and stops the parser. parse then reports a handler failure first, a doctype
// second, and any other XML error last.
struct CallbackState {
  XmlHandler* handler;
  XML_Parser parser;
  bool* doctypeSeen;
  std::exception_ptr failure;
};

template <typename Body>
void guarded(void* userData, Body&& body) {
  // Once a failure is stored, any callbacks expat still delivers before it stops are skipped, so
  // the exception rethrown is always the first one.
  auto* state = static_cast<CallbackState*>(userData);
  if (state->failure) return;
  try {
    body(*state);
  } catch (...) {
    state->failure = std::current_exception();
    XML_StopParser(state->parser, XML_FALSE);
  }
}

}  // namespace

std::string_view localName(const char* qualifiedName) noexcept {
  // strrchr finds the last colon, so "a:b:c" gives "c"; a name with no colon is returned whole.
  const char* colon = std::strrchr(qualifiedName, ':');
  return colon != nullptr ? std::string_view(colon + 1) : std::string_view(qualifiedName);
}

const char* findAttribute(const char** attributes, std::string_view name) noexcept {
  // Steps over name/value pairs until the null name; the earliest match by local name wins when
  // two prefixes share it.
  for (const char** a = attributes; *a != nullptr; a += 2) {
    if (localName(a[0]) == name) return a[1];
  }
  return nullptr;
}

XmlStream::XmlStream(XmlHandler& handler, std::string partName)
    : parser_(XML_ParserCreate(nullptr)), handler_(handler), partName_(std::move(partName)) {
  if (parser_ == nullptr) throw std::bad_alloc();
}

XmlStream::~XmlStream() {
  XML_ParserFree(parser_);
}

void XmlStream::feed(std::string_view chunk) {
  // XML_Parse takes an int length, so a larger chunk goes in INT_MAX-sized pieces, none of them
  // marked final.
  while (chunk.size() > static_cast<std::size_t>(INT_MAX)) {
    parse(chunk.data(), INT_MAX, false);
    chunk.remove_prefix(static_cast<std::size_t>(INT_MAX));
  }
  parse(chunk.data(), static_cast<int>(chunk.size()), false);
}

void XmlStream::finish() {
  // The empty final call lets expat report a truncated document or an unclosed element.
  parse(nullptr, 0, true);
}

void XmlStream::parse(const char* data, int length, bool last) {
  // state only lives for this call, which is why the user data and the handlers are set again on
  // every call.
  CallbackState state{&handler_, parser_, &doctypeSeen_, nullptr};
  XML_SetUserData(parser_, &state);
  XML_SetElementHandler(
      parser_,
      [](void* user, const XML_Char* name, const XML_Char** attributes) {
        guarded(user, [&](CallbackState& s) { s.handler->onStart(localName(name), attributes); });
      },
      [](void* user, const XML_Char* name) {
        guarded(user, [&](CallbackState& s) { s.handler->onEnd(localName(name)); });
      });
  XML_SetCharacterDataHandler(parser_, [](void* user, const XML_Char* text, int length) {
    guarded(user, [&](CallbackState& s) {
      s.handler->onText(std::string_view(text, static_cast<std::size_t>(length)));
    });
  });
  XML_SetStartDoctypeDeclHandler(
      parser_, [](void* user, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        auto* s = static_cast<CallbackState*>(user);
        *s->doctypeSeen = true;
        XML_StopParser(s->parser, XML_FALSE);
      });

  const XML_Status status = XML_Parse(parser_, data, length, last ? XML_TRUE : XML_FALSE);
  if (state.failure) std::rethrow_exception(state.failure);
  if (doctypeSeen_) {
    throw Error(ErrorCode::file_unreadable,
                "The workbook was refused: its part " + partName_ +
                    " declares a document type, which genuine workbooks never do.");
  }
  if (status != XML_STATUS_OK) {
    throw Error(ErrorCode::file_unreadable,
                "The workbook is damaged: its part " + partName_ + " is not valid XML (" +
                    XML_ErrorString(XML_GetErrorCode(parser_)) + " at line " +
                    std::to_string(XML_GetCurrentLineNumber(parser_)) + ").");
  }
}

}  // namespace ozlyn::import_detail
