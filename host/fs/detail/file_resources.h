// The resource table behind the fs commands' numeric ids: files opened with "open" (written
// with "write") and line readers of "read_text_file_lines". Ids are never reused in a run.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <variant>

#include "host/bridge/service.h"

namespace ozlyn::host {

namespace detail {

// A POSIX file descriptor closed with its owner.
class UniqueFd {
 public:
  explicit UniqueFd(int fd) noexcept : fd_(fd) {}
  ~UniqueFd();
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&&) = delete;
  UniqueFd(const UniqueFd&) = delete;
  [[nodiscard]] int get() const noexcept { return fd_; }

 private:
  int fd_;
};

// Writes every byte (retrying short writes); replies with the count or the system's error.
[[nodiscard]] CommandReply writeAll(const UniqueFd& file, std::span<const std::uint8_t> bytes);

}  // namespace detail

// Invariants: every id in resources_ maps to one open resource; a released id is gone for good.
class FileResources {
 public:
  [[nodiscard]] std::uint32_t addFile(detail::UniqueFd file);
  [[nodiscard]] std::uint32_t addLineReader(std::unique_ptr<std::ifstream> reader);

  // Writes every byte to an opened file; replies with the count.
  [[nodiscard]] CommandReply write(std::uint32_t rid, std::span<const std::uint8_t> bytes);
  // The next line and its flag byte (0), or the end byte (1), releasing the reader at the end.
  [[nodiscard]] CommandReply nextLine(std::uint32_t rid);
  bool close(std::uint32_t rid);

 private:
  using Resource = std::variant<detail::UniqueFd, std::unique_ptr<std::ifstream>>;
  std::uint32_t add(Resource resource);

  std::mutex lock_;  // held while a resource is used, so one id is never used by two threads
  std::uint32_t nextId_ = 1;
  std::map<std::uint32_t, Resource> resources_;
};

}  // namespace ozlyn::host
