// Writes a Seller Hub-style listing export (29 columns) as CSV and as XLSX for the import
// benchmark: ozlyn-import-bench-data ROWS OUT_PREFIX writes OUT_PREFIX.csv and OUT_PREFIX.xlsx;
// with --wide SPECIFICS ROWS OUT_PREFIX, a CSV with that many item-specifics columns.
// The data is synthetic and deterministic; files go to /tmp and are never committed.
// The header is the one Seller Hub's listings report writes ("Item number", "Current price", …),
// not the File Exchange names of import/listing_export_columns.h: the benchmark then also pays
// for the detection of those report names, as a seller's real report does.
#include <zip.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// rowCells returns cells in this order, and its numeric indices {0, 3, 4, 7, 9, 16, 28} point into
// this list of 29 names. Adding or reordering a column means changing both places.
const std::vector<std::string> kColumns{"Item number",
                                        "Title",
                                        "Custom label (SKU)",
                                        "Current price",
                                        "Available quantity",
                                        "Currency",
                                        "Condition",
                                        "Condition ID",
                                        "Category name",
                                        "Category ID",
                                        "Listing status",
                                        "Format",
                                        "Duration",
                                        "Start date",
                                        "End date",
                                        "Item location",
                                        "Handling time",
                                        "Shipping service",
                                        "Shipping cost",
                                        "Item photo URL",
                                        "Description",
                                        "ItemSpecifics:Brand",
                                        "ItemSpecifics:Model",
                                        "ItemSpecifics:Storage Capacity",
                                        "ItemSpecifics:Color",
                                        "ItemSpecifics:Carrier",
                                        "ItemSpecifics:Lock Status",
                                        "ItemSpecifics:Battery Health",
                                        "ItemSpecifics:IMEI"};

struct Model {
  const char* brand;
  const char* name;
};
// Row i picks from each table by i modulo its length (8, 6, 5 and 3), so the combinations repeat
// every 120 rows. For example, i = 7 takes model 7, color 1, carrier 2 and storage 1.
constexpr std::array<Model, 8> kModels{{{"Apple", "iPhone 13 Pro"},
                                        {"Apple", "iPhone 12"},
                                        {"Samsung", "Galaxy S22"},
                                        {"Google", "Pixel 7"},
                                        {"OnePlus", "10T"},
                                        {"Motorola", "Moto G Stylus"},
                                        {"Samsung", "Galaxy A54"},
                                        {"Google", "Pixel 6a"}}};
constexpr std::array<const char*, 6> kColors{"Graphite",   "Blue",     "Phantom Black",
                                             "Lemongrass", "Midnight", "Starlight"};
constexpr std::array<const char*, 5> kCarriers{"Unlocked", "AT&T", "Verizon", "T-Mobile",
                                               "Cricket"};
constexpr std::array<const char*, 3> kStorage{"64GB", "128GB", "256GB"};

// Cells of one row; `numeric` marks the cells a spreadsheet would store as numbers.
std::vector<std::string> rowCells(std::size_t i, std::vector<bool>& numeric) {
  // Every value depends only on i, so the same ROWS argument always yields byte-identical rows.
  const Model& model = kModels[i % kModels.size()];
  const char* color = kColors[i % kColors.size()];
  const char* carrier = kCarriers[i % kCarriers.size()];
  const char* storage = kStorage[i % kStorage.size()];
  // Adding i*7919 keeps the item numbers distinct and spaced apart; for example, i = 2 gives
  // 110000015838.
  const std::string itemId = std::to_string(110000000000ULL + i * 7919);
  // The trailing "#i" makes every title unique even where the picked attributes repeat.
  const std::string title = std::string(model.brand) + " " + model.name + " " + storage + " " +
                            color + " " + carrier + " - Good condition #" + std::to_string(i);
  // The integer part is 80 + i % 700, in the range 80..779, and the cents are i % 100, so the
  // longest text, "779.99", fits the 16-byte buffer. For example, i = 705 gives "85.05".
  char price[16];
  std::snprintf(price, sizeof price, "%zu.%02zu", 80 + i % 700, i % 100);
  std::string photos;
  // Three URLs joined by '|', numbered 3i, 3i+1 and 3i+2, so no two rows share a photo.
  for (int p = 0; p < 3; ++p) {
    if (p > 0) photos += "|";
    photos += "https://i.ebayimg.com/images/g/" + std::to_string(i * 3 + p) + "/s-l1600.jpg";
  }
  const std::string description =
      std::string("Fully tested ") + model.brand + " " + model.name + " in " + color +
      ". Battery and screen checked, buttons and cameras work. Ships boxed with a cable. "
      "Stock " +
      std::to_string(i);
  // The caller reuses one vector across rows, so it is reset to all false on each call before the
  // number cells are marked. Those are item number, price, quantity, condition ID, category ID,
  // handling time and the last column; shipping cost "0.00" stays text.
  numeric.assign(kColumns.size(), false);
  for (const std::size_t c : {0, 3, 4, 7, 9, 16, 28}) numeric[c] = true;
  // The conditional cells vary by row: "Very Good" on every 4th row, "Ended" on every 10th and
  // "Locked" on every 5th. Battery health cycles from 80% to 99%.
  return {itemId,
          title,
          "PH-" + std::to_string(i),
          price,
          std::to_string(1 + i % 9),
          "USD",
          i % 4 == 0 ? "Very Good" : "Good",
          "3000",
          "Cell Phones & Smartphones",
          "9355",
          i % 10 == 0 ? "Ended" : "Active",
          "FixedPrice",
          "GTC",
          "Mar-15-24 14:30:00 PDT",
          "Apr-14-26 14:30:00 PDT",
          "Austin, TX",
          "2",
          "USPS Priority Mail",
          "0.00",
          photos,
          description,
          model.brand,
          model.name,
          storage,
          color,
          carrier,
          i % 5 == 0 ? "Locked" : "Factory Unlocked",
          std::to_string(80 + i % 20) + "%",
          std::to_string(356938035643809ULL + i)};
}

// A field is quoted only when it holds a comma, a double quote or a newline, and inner quotes are
// doubled; a"b becomes "a""b". The description and "Austin, TX" contain commas, so they are quoted
// on every row.
std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// Only &, < and > are replaced. The result goes only into <t> element text, where quotes need no
// escaping in XML.
std::string xmlEscaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Spreadsheet column letters in bijective base 26: 0 is A, 25 is Z and 26 is AA. Tracing 28: n =
// 29 gives 'C' with n = 1, then 'A', which yields "AC".
std::string columnName(std::size_t index) {
  std::string name;
  for (std::size_t n = index + 1; n > 0; n = (n - 1) / 26)
    name.insert(name.begin(), char('A' + (n - 1) % 26));
  return name;
}

// Lines end in CRLF. The numeric flags are ignored here, so every cell is written as text.
void writeCsv(std::size_t rows, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  std::string line;
  for (std::size_t c = 0; c < kColumns.size(); ++c) {
    if (c > 0) line += ',';
    line += csvField(kColumns[c]);
  }
  out << line << "\r\n";
  std::vector<bool> numeric;
  for (std::size_t i = 0; i < rows; ++i) {
    const auto cells = rowCells(i, numeric);
    line.clear();
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c > 0) line += ',';
      line += csvField(cells[c]);
    }
    out << line << "\r\n";
  }
}

// The whole sheet and the shared-string table are built in memory, and each distinct text cell is
// stored once and referenced by index.
void writeXlsx(std::size_t rows, const std::string& path) {
  std::unordered_map<std::string, std::size_t> stringIndex;
  std::vector<const std::string*> strings;
  // try_emplace gives a new text the next index and returns the existing index for a repeat.
  // strings keeps pointers to the map's keys, which stay valid across rehashing because
  // unordered_map never moves its nodes.
  const auto shared = [&](const std::string& text) {
    const auto [it, added] = stringIndex.try_emplace(text, strings.size());
    if (added) strings.push_back(&it->first);
    return it->second;
  };
  std::string sheet =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><worksheet "
      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
  // r is the 1-based sheet row, and each cell gets an A1-style reference such as "C5". Number
  // cells put their text straight into <v>; other cells put their shared-string index there and
  // are marked t="s".
  const auto appendRow = [&](std::size_t r, const std::vector<std::string>& cells,
                             const std::vector<bool>& numeric) {
    sheet += "<row r=\"" + std::to_string(r) + "\">";
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const std::string ref = columnName(c) + std::to_string(r);
      if (numeric[c]) {
        sheet += "<c r=\"" + ref + "\"><v>" + cells[c] + "</v></c>";
      } else {
        sheet += "<c r=\"" + ref + "\" t=\"s\"><v>" + std::to_string(shared(cells[c])) + "</v></c>";
      }
    }
    sheet += "</row>";
  };
  // The header row is sheet row 1, with every cell as a string, and data row i goes to sheet row i
  // + 2.
  appendRow(1, kColumns, std::vector<bool>(kColumns.size(), false));
  std::vector<bool> numeric;
  for (std::size_t i = 0; i < rows; ++i) appendRow(i + 2, rowCells(i, numeric), numeric);
  sheet += "</sheetData></worksheet>";
  std::string sst =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><sst "
      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
  // The strings are written in order of first appearance, which is exactly the index order that
  // shared() handed out, so every t="s" reference resolves to its text.
  for (const std::string* text : strings) sst += "<si><t>" + xmlEscaped(*text) + "</t></si>";
  sst += "</sst>";

  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  // The minimal package: content types, a root relationship to the workbook, a workbook with one
  // sheet named "Listings" under rId1, and workbook relationships mapping rId1 to the sheet and
  // rId2 to the shared strings.
  const std::vector<std::pair<std::string, std::string>> parts{
      {"[Content_Types].xml",
       "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
       "content-types\"><Default Extension=\"xml\" ContentType=\"application/xml\"/>"
       "<Default Extension=\"rels\" "
       "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
       "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
       "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/"
       "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
       "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/"
       "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/></Types>"},
      {"_rels/.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
       "relationships\"><Relationship Id=\"rId1\" Type=\"" +
           rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml",
       "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
       "main\" xmlns:r=\"" +
           rel +
           "\"><sheets><sheet name=\"Listings\" sheetId=\"1\" "
           "r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"" +
           rel +
           "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
           "<Relationship Id=\"rId2\" Type=\"" +
           rel +
           "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
           "</Relationships>"},
      {"xl/worksheets/sheet1.xml", sheet},
      {"xl/sharedStrings.xml", sst}};
  std::remove(path.c_str());
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  for (const auto& [name, contents] : parts) {
    // With freep = 0, libzip neither copies nor frees these buffers and reads them only at
    // zip_close. parts, sheet and sst must therefore stay alive until that call, which they do as
    // locals of this function.
    zip_source_t* source = zip_source_buffer(archive, contents.data(), contents.size(), 0);
    zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  }
  // The archive is written only at zip_close, and a failure there is reported on stderr.
  if (zip_close(archive) != 0) std::cerr << "cannot write " << path << "\n";
}

// A Seller Hub-style header followed by `specifics` item-specifics columns, and `rows` rows
// that fill every column: the shape that once made mapping and building quadratic.
void writeWideCsv(std::size_t specifics, std::size_t rows, const std::string& path) {
  // Lines end in LF and no field is quoted, since none contains a comma or a quote. Each specifics
  // cell is "v" plus (r + s) % 97; for example, r = 1 and s = 96 gives v0.
  std::ofstream out(path, std::ios::binary);
  out << "Item number,Title,Current price,Available quantity";
  for (std::size_t s = 0; s < specifics; ++s) out << ",ItemSpecifics:Aspect " << s;
  out << "\n";
  for (std::size_t r = 0; r < rows; ++r) {
    out << 110000000000 + r << ",Listing " << r << ",9.99,1";
    for (std::size_t s = 0; s < specifics; ++s) out << ",v" << (r + s) % 97;
    out << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The wide form needs exactly four arguments after the program name. std::stoul throws on a
  // non-numeric count, which ends the program.
  if (argc == 5 && std::string(argv[1]) == "--wide") {
    writeWideCsv(std::stoul(argv[2]), std::stoul(argv[3]), std::string(argv[4]) + ".csv");
    return 0;
  }
  // Any other argument count prints the usage and exits with status 2.
  if (argc != 3) {
    std::cerr << "usage: ozlyn-import-bench-data ROWS OUT_PREFIX\n"
                 "       ozlyn-import-bench-data --wide SPECIFICS ROWS OUT_PREFIX\n";
    return 2;
  }
  const std::size_t rows = std::stoul(argv[1]);
  // Both files come from the same deterministic rowCells, so the CSV and the XLSX hold the same
  // rows.
  writeCsv(rows, std::string(argv[2]) + ".csv");
  writeXlsx(rows, std::string(argv[2]) + ".xlsx");
  return 0;
}
