// A second process holding an inventory for a test: an export large enough that importing it
// keeps ozlyn-cli busy, and a way to see, from outside, that a process has taken its lock (the
// inventory lock is a flock on the database file, which the kernel lists in /proc/locks).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace ozlyn::test_support {

inline std::filesystem::path writeLargeExport(const std::filesystem::path& folder, int rows) {
  const std::filesystem::path path = folder / "large.csv";
  std::ofstream file(path, std::ios::binary);
  file << "Item number,Title,Start price,Available quantity\n";
  for (int row = 0; row < rows; ++row) {
    file << 300000000000 + row << ",Listing number " << row << ",9.99,1\n";
  }
  return path;
}

// Whether the kernel's lock table shows a lock held by `pid`.
inline bool holdsALock(pid_t pid) {
  std::ifstream locks("/proc/locks");
  const std::string owner = " " + std::to_string(pid) + " ";
  for (std::string line; std::getline(locks, line);) {
    if (line.find(owner) != std::string::npos) return true;
  }
  return false;
}

}  // namespace ozlyn::test_support
