// End-to-end import timing: read a file, propose the mapping and build the listings, the way
// an import does before it commits. Prints milliseconds per stage and the peak resident memory:
// ozlyn-import-bench FILE [REPEATS]. Run it on files from ozlyn-import-bench-data.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "import/import.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The whole file, in one allocation of its exact size.
std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

long peakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: ozlyn-import-bench FILE [REPEATS]\n";
    return 2;
  }
  const std::string path = argv[1];
  const int repeats = argc > 2 ? std::stoi(argv[2]) : 1;
  ozlyn::ImportFile file;
  file.name = path.substr(path.find_last_of('/') + 1);
  for (int run = 0; run < repeats; ++run) {
    file.bytes = fileBytes(path);
    const std::size_t fileSize = file.bytes.size();
    const auto start = Clock::now();
    ozlyn::ParsedTable table;
    try {
      table = ozlyn::readTable(file);
    } catch (const ozlyn::Error& error) {
      std::printf("{\"file\":\"%s\",\"error\":\"%s\",\"failedAfterMs\":%.0f,\"peakRssMb\":%.1f}\n",
                  file.name.c_str(), error.what(), msSince(start),
                  static_cast<double>(peakRssKb()) / 1024.0);
      return 1;
    }
    const double readMs = msSince(start);
    // As an import does: once the table is read, the file's bytes are no longer needed.
    std::string().swap(file.bytes);
    const auto mapStart = Clock::now();
    const ozlyn::MappingProposal proposal = ozlyn::detectMapping(table);
    const double mapMs = msSince(mapStart);
    const auto buildStart = Clock::now();
    const ozlyn::BuildResult built =
        ozlyn::buildListings(table, proposal.mapping, ozlyn::kImportSource, "imp_bench");
    const double buildMs = msSince(buildStart);
    std::printf(
        "{\"file\":\"%s\",\"bytes\":%zu,\"rows\":%zu,\"listings\":%zu,\"readMs\":%.0f,"
        "\"mapMs\":%.2f,\"buildMs\":%.0f,\"totalMs\":%.0f,\"peakRssMb\":%.1f}\n",
        file.name.c_str(), fileSize, table.rowCount(), built.listings.size(), readMs, mapMs,
        buildMs, msSince(start), static_cast<double>(peakRssKb()) / 1024.0);
  }
  return 0;
}
