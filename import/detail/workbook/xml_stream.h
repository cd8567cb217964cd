// A streaming XML reader over expat for the workbook's parts. Element names reach the handler
// without their namespace prefix. Any DOCTYPE is refused, which shuts out entity-expansion
// and external-entity attacks: no part of a genuine workbook declares one.
#pragma once

#include <string>
#include <string_view>

struct XML_ParserStruct;

namespace ozlyn::import_detail {

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  // attributes: name/value pairs, null-terminated, names without their prefix via attrName().
  virtual void onStart(std::string_view name, const char** attributes) = 0;
  virtual void onEnd(std::string_view name) = 0;
  virtual void onText(std::string_view text) = 0;
};

// The element or attribute name without a namespace prefix ("x:row" gives "row").
[[nodiscard]] std::string_view localName(const char* qualifiedName) noexcept;
// The value of the attribute with this local name, or nothing.
[[nodiscard]] const char* findAttribute(const char** attributes, std::string_view name) noexcept;

class XmlStream {
 public:
  // partName names the part in error messages.
  XmlStream(XmlHandler& handler, std::string partName);
  ~XmlStream();
  XmlStream(const XmlStream&) = delete;
  XmlStream& operator=(const XmlStream&) = delete;

  // Throws Error for malformed XML, a DOCTYPE, or an exception from the handler (which
  // is passed on as it is).
  void feed(std::string_view chunk);
  void finish();

 private:
  void parse(const char* data, int length, bool last);

  XML_ParserStruct* parser_;
  XmlHandler& handler_;
  std::string partName_;
  bool doctypeSeen_ = false;
};

}  // namespace ozlyn::import_detail
