// Writes .xlsx packages for the tests with libzip, from XML given inline by each test.
#include "tests/import/workbook_builder.h"

#include <zip.h>

#include <stdexcept>

namespace ozlyn::testing_support {
namespace {

// The XML declaration and namespaces placed at the start of every generated part.
constexpr const char* kXmlHead = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
constexpr const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kPackageRelNs =
    "http://schemas.openxmlformats.org/package/2006/relationships";

// Builds one Relationship element. Its Type is kRelNs followed by "/" and the kind, so "worksheet"
// names a worksheet part.
std::string relationship(const std::string& id, const std::string& kind,
                         const std::string& target) {
  return "<Relationship Id=\"" + id + "\" Type=\"" + kRelNs + "/" + kind + "\" Target=\"" + target +
         "\"/>";
}

}  // namespace

// Writes the parts into an empty in-memory buffer source. It then reopens that buffer and copies
// the finished archive out as bytes. Any libzip failure while building the archive throws
// std::runtime_error.
std::string zipPackage(const std::vector<PackagePart>& parts) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  // zip_close releases the archive's source. This extra reference keeps the buffer alive so the
  // written bytes can still be read afterwards; zip_source_free at the end drops it.
  zip_source_keep(buffer);
  // ZIP_TRUNCATE starts a new, empty archive in the empty buffer.
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (archive == nullptr) throw std::runtime_error("cannot create test archive");
  for (const auto& [name, contents] : parts) {
    // With freep 0 the source neither owns nor frees contents. The bytes must stay valid until
    // zip_close writes them, and they do, because parts outlives this call.
    zip_source_t* part = zip_source_buffer(archive, contents.data(), contents.size(), 0);
    if (part == nullptr || zip_file_add(archive, name.c_str(), part, ZIP_FL_ENC_UTF_8) < 0) {
      throw std::runtime_error("cannot add test part " + name);
    }
  }
  // The parts are compressed and written only here, when the archive is closed.
  if (zip_close(archive) < 0) throw std::runtime_error("cannot write test archive");
  std::string bytes;
  // Sizes the output by seeking to the end and asking the position. It then rewinds and reads the
  // whole buffer in one call.
  zip_source_open(buffer);
  zip_source_seek(buffer, 0, SEEK_END);
  bytes.resize(static_cast<std::size_t>(zip_source_tell(buffer)));
  zip_source_seek(buffer, 0, SEEK_SET);
  zip_source_read(buffer, bytes.data(), bytes.size());
  zip_source_close(buffer);
  zip_source_free(buffer);
  return bytes;
}

// Always emits the package relationships, workbook relationships, workbook and sheet1 parts. The
// shared strings, styles and chart sheet parts are added only when requested. Each gets its own
// relationship id (rId2 to rId4), so the ids never clash.
std::vector<PackagePart> workbookParts(const WorkbookParts& pieces) {
  std::string workbookRels = std::string(kXmlHead) + "<Relationships xmlns=\"" + kPackageRelNs +
                             "\">" + relationship("rId1", "worksheet", "worksheets/sheet1.xml");
  std::vector<PackagePart> parts;
  if (!pieces.sharedStrings.empty()) {
    workbookRels += relationship("rId2", "sharedStrings", "sharedStrings.xml");
    parts.emplace_back("xl/sharedStrings.xml", std::string(kXmlHead) + "<sst xmlns=\"" + kMainNs +
                                                   "\">" + pieces.sharedStrings + "</sst>");
  }
  if (!pieces.styles.empty()) {
    workbookRels += relationship("rId3", "styles", "styles.xml");
    parts.emplace_back("xl/styles.xml", std::string(kXmlHead) + "<styleSheet xmlns=\"" + kMainNs +
                                            "\">" + pieces.styles + "</styleSheet>");
  }
  std::string sheets = "<sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/>";
  // The chart sheet is listed before Sheet1 in <sheets>, so the first listed sheet is not a
  // worksheet. Its part holds only a sheet view.
  if (pieces.chartSheetFirst) {
    workbookRels += relationship("rId4", "chartsheet", "chartsheets/sheet1.xml");
    sheets = "<sheet name=\"Chart1\" sheetId=\"2\" r:id=\"rId4\"/>" + sheets;
    parts.emplace_back("xl/chartsheets/sheet1.xml",
                       std::string(kXmlHead) + "<chartsheet xmlns=\"" + kMainNs + "\" xmlns:r=\"" +
                           kRelNs + "\"><sheetViews><sheetView workbookViewId=\"0\"/>" +
                           "</sheetViews></chartsheet>");
  }
  // The closing tag is added only after every optional relationship has been appended above.
  workbookRels += "</Relationships>";
  parts.emplace_back("_rels/.rels", std::string(kXmlHead) + "<Relationships xmlns=\"" +
                                        kPackageRelNs + "\">" +
                                        relationship("rId1", "officeDocument", "xl/workbook.xml") +
                                        "</Relationships>");
  parts.emplace_back("xl/_rels/workbook.xml.rels", workbookRels);
  // date1904="1" switches the workbook to the 1904 date system. Otherwise an empty workbookPr is
  // written.
  parts.emplace_back("xl/workbook.xml",
                     std::string(kXmlHead) + "<workbook xmlns=\"" + kMainNs + "\" xmlns:r=\"" +
                         kRelNs + "\">" +
                         (pieces.date1904 ? "<workbookPr date1904=\"1\"/>" : "<workbookPr/>") +
                         "<sheets>" + sheets + "</sheets></workbook>");
  parts.emplace_back("xl/worksheets/sheet1.xml", std::string(kXmlHead) + "<worksheet xmlns=\"" +
                                                     kMainNs + "\"><sheetData>" + pieces.sheetData +
                                                     "</sheetData></worksheet>");
  return parts;
}

// The archive bytes of the minimal workbook built from these pieces.
std::string workbook(const WorkbookParts& pieces) {
  return zipPackage(workbookParts(pieces));
}

}  // namespace ozlyn::testing_support
