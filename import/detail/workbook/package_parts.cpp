// Readers for the workbook package's relationships, workbook, styles and shared-string parts.
#include "import/detail/workbook/package_parts.h"

#include <charconv>
#include <cstring>
#include <unordered_map>

#include "import/detail/workbook/cell_text.h"
#include "import/detail/workbook/xml_stream.h"
#include "import/import.h"

namespace ozlyn::import_detail {

void failTooMuchText(std::size_t limitBytes) {
  throw Error(ErrorCode::file_too_large,
              "The workbook holds more text than Ozlyn can read (over " +
                  std::to_string(limitBytes >> 20) +
                  " MB); save it as CSV or split it into smaller files.");
}

void failTooManySharedStrings(std::size_t limit) {
  throw Error(ErrorCode::file_too_large,
              "The workbook holds more separate texts than Ozlyn can read (over " +
                  std::to_string(limit) + "); save it as CSV or split it into smaller files.");
}

namespace {

std::string directoryOf(std::string_view partName) {
  const std::size_t slash = partName.rfind('/');
  return slash == std::string_view::npos ? std::string()
                                         : std::string(partName.substr(0, slash + 1));
}

// A relationship target, relative to the source part's folder or absolute from the package
// root, as a part name without a leading slash and with "." and ".." folded away.
std::string resolvePartName(std::string_view baseDirectory, std::string_view target) {
  std::string joined = target.starts_with('/') ? std::string(target.substr(1))
                                               : std::string(baseDirectory) + std::string(target);
  std::vector<std::string_view> segments;
  std::string_view rest = joined;
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  std::string out;
  for (const std::string_view segment : segments) {
    if (!out.empty()) out += '/';
    out += segment;
  }
  return out;
}

std::uint32_t parseUnsigned(const char* text, std::uint32_t fallback) {
  if (text == nullptr) return fallback;
  std::uint32_t value = 0;
  const auto result = std::from_chars(text, text + std::strlen(text), value);
  return result.ec == std::errc() ? value : fallback;
}

class RelationshipsHandler final : public XmlHandler {
 public:
  RelationshipsHandler(std::vector<Relationship>& out, std::string baseDirectory)
      : out_(out), baseDirectory_(std::move(baseDirectory)) {}
  void onStart(std::string_view name, const char** attributes) override {
    if (name != "Relationship") return;
    const char* id = findAttribute(attributes, "Id");
    const char* type = findAttribute(attributes, "Type");
    const char* target = findAttribute(attributes, "Target");
    const char* mode = findAttribute(attributes, "TargetMode");
    if (id == nullptr || target == nullptr) return;
    const bool external = mode != nullptr && std::string_view(mode) == "External";
    out_.push_back({id, type != nullptr ? type : "",
                    external ? std::string(target) : resolvePartName(baseDirectory_, target),
                    external});
  }
  void onEnd(std::string_view) override {}
  void onText(std::string_view) override {}

 private:
  std::vector<Relationship>& out_;
  std::string baseDirectory_;
};

class WorkbookHandler final : public XmlHandler {
 public:
  explicit WorkbookHandler(WorkbookInfo& info) : info_(info) {}
  void onStart(std::string_view name, const char** attributes) override {
    if (name == "workbookPr") {
      const char* flag = findAttribute(attributes, "date1904");
      info_.date1904 =
          flag != nullptr && (std::string_view(flag) == "1" || std::string_view(flag) == "true");
    } else if (name == "sheet") {
      const char* id = findAttribute(attributes, "id");
      info_.sheetRelationshipIds.emplace_back(id != nullptr ? id : "");
    }
  }
  void onEnd(std::string_view) override {}
  void onText(std::string_view) override {}

 private:
  WorkbookInfo& info_;
};

class StylesHandler final : public XmlHandler {
 public:
  void onStart(std::string_view name, const char** attributes) override {
    if (name == "numFmt") {
      const char* code = findAttribute(attributes, "formatCode");
      customFormats_[parseUnsigned(findAttribute(attributes, "numFmtId"), 0)] =
          code != nullptr ? code : "";
    } else if (name == "cellXfs") {
      inCellXfs_ = true;
    } else if (name == "xf" && inCellXfs_) {
      cellFormats_.push_back(parseUnsigned(findAttribute(attributes, "numFmtId"), 0));
    }
  }
  void onEnd(std::string_view name) override {
    if (name == "cellXfs") inCellXfs_ = false;
  }
  void onText(std::string_view) override {}

  [[nodiscard]] std::vector<bool> dateStyles() const {
    std::vector<bool> dates;
    dates.reserve(cellFormats_.size());
    for (const std::uint32_t id : cellFormats_) {
      const auto custom = customFormats_.find(id);
      dates.push_back(custom != customFormats_.end() ? isDateFormatCode(custom->second)
                                                     : isBuiltInDateFormat(id));
    }
    return dates;
  }

 private:
  std::unordered_map<std::uint32_t, std::string> customFormats_;
  std::vector<std::uint32_t> cellFormats_;
  bool inCellXfs_ = false;
};

class SharedStringsHandler final : public XmlHandler {
 public:
  SharedStringsHandler(std::vector<std::string>& out, const TextLimits& limits)
      : out_(out), limits_(limits) {}
  void onStart(std::string_view name, const char** attributes) override {
    if (name == "sst") {
      // The declared count is a hint only; cap it so a false one cannot reserve much.
      out_.reserve(std::min<std::uint32_t>(
          parseUnsigned(findAttribute(attributes, "uniqueCount"), 0), 1u << 20));
    } else if (name == "si") {
      current_.clear();
    } else if (name == "rPh") {
      ++phoneticDepth_;
    } else if (name == "t") {
      inText_ = phoneticDepth_ == 0;
    }
  }
  void onEnd(std::string_view name) override {
    if (name == "si") {
      if (out_.size() == limits_.sharedStrings) failTooManySharedStrings(limits_.sharedStrings);
      textBytes_ += current_.size();
      out_.push_back(current_);
    } else if (name == "rPh") {
      --phoneticDepth_;
    } else if (name == "t") {
      inText_ = false;
    }
  }
  void onText(std::string_view text) override {
    if (!inText_) return;
    if (text.size() > limits_.textBytes - textBytes_ - current_.size()) {
      failTooMuchText(limits_.textBytes);
    }
    current_.append(text);
  }

 private:
  std::vector<std::string>& out_;
  const TextLimits& limits_;
  std::size_t textBytes_ = 0;  // of the strings in out_
  std::string current_;
  int phoneticDepth_ = 0;
  bool inText_ = false;
};

}  // namespace

void parsePart(ZipPackage& package, const std::string& partName, XmlHandler& handler) {
  XmlStream stream(handler, partName);
  package.streamPart(partName, [&](std::string_view chunk) { stream.feed(chunk); });
  stream.finish();
}

std::vector<Relationship> readRelationships(ZipPackage& package, const std::string& sourcePart) {
  const std::string directory = directoryOf(sourcePart);
  const std::string fileName = sourcePart.substr(directory.size());
  const std::string relsPart = directory + "_rels/" + fileName + ".rels";
  std::vector<Relationship> rels;
  if (!package.contains(relsPart)) return rels;
  RelationshipsHandler handler(rels, directory);
  parsePart(package, relsPart, handler);
  return rels;
}

bool isRelationshipOfKind(const Relationship& rel, std::string_view kind) noexcept {
  const std::string_view type = rel.type;
  return !rel.external && type.size() > kind.size() && type.ends_with(kind) &&
         type[type.size() - kind.size() - 1] == '/';
}

const Relationship* findRelationshipOfKind(const std::vector<Relationship>& rels,
                                           std::string_view kind) noexcept {
  for (const Relationship& rel : rels) {
    if (isRelationshipOfKind(rel, kind)) return &rel;
  }
  return nullptr;
}

WorkbookInfo readWorkbookInfo(ZipPackage& package, const std::string& partName) {
  WorkbookInfo info;
  WorkbookHandler handler(info);
  parsePart(package, partName, handler);
  return info;
}

std::vector<bool> readDateStyles(ZipPackage& package, const std::string& partName) {
  StylesHandler handler;
  parsePart(package, partName, handler);
  return handler.dateStyles();
}

std::vector<std::string> readSharedStrings(ZipPackage& package, const std::string& partName,
                                           const TextLimits& limits) {
  std::vector<std::string> strings;
  SharedStringsHandler handler(strings, limits);
  parsePart(package, partName, handler);
  return strings;
}

}  // namespace ozlyn::import_detail
