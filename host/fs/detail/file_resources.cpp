// Using and releasing the fs service's numbered resources.
#include "host/fs/detail/file_resources.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "errors/file_error_code.h"
#include "host/fs/fs.h"

namespace ozlyn::host {

namespace detail {
UniqueFd::~UniqueFd() {
  if (fd_ >= 0) ::close(fd_);
}

CommandReply writeAll(const UniqueFd& file, std::span<const std::uint8_t> bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t step = ::write(file.get(), bytes.data() + written, bytes.size() - written);
    if (step < 0 && errno == EINTR) continue;
    if (step < 0) {
      return CommandReply::error(
          fileErrorCode(errno, ErrorCode::file_write_failed),
          "writing failed after " + std::to_string(written) + " bytes: " + std::strerror(errno));
    }
    written += static_cast<std::size_t>(step);
  }
  return CommandReply::json(std::to_string(written));
}
}  // namespace detail

std::uint32_t FileResources::add(Resource resource) {
  std::lock_guard lock(lock_);
  const std::uint32_t rid = nextId_++;
  resources_.emplace(rid, std::move(resource));
  return rid;
}

std::uint32_t FileResources::addFile(detail::UniqueFd file) {
  return add(std::move(file));
}

std::uint32_t FileResources::addLineReader(std::unique_ptr<std::ifstream> reader) {
  return add(std::move(reader));
}

CommandReply FileResources::write(std::uint32_t rid, std::span<const std::uint8_t> bytes) {
  std::lock_guard lock(lock_);
  const auto found = resources_.find(rid);
  const auto* file =
      found == resources_.end() ? nullptr : std::get_if<detail::UniqueFd>(&found->second);
  if (!file)
    return CommandReply::error(ErrorCode::not_found,
                               "no open file with resource id " + std::to_string(rid));
  return detail::writeAll(*file, bytes);
}

CommandReply FileResources::nextLine(std::uint32_t rid) {
  std::lock_guard lock(lock_);
  const auto found = resources_.find(rid);
  auto* reader = found == resources_.end()
                     ? nullptr
                     : std::get_if<std::unique_ptr<std::ifstream>>(&found->second);
  if (!reader)
    return CommandReply::error(ErrorCode::not_found,
                               "no line reader with resource id " + std::to_string(rid));
  std::string line;
  if (!std::getline(**reader, line)) {
    const bool failed = (*reader)->bad();
    resources_.erase(found);
    return failed ? CommandReply::error(ErrorCode::file_unreadable, "reading the next line failed")
                  : CommandReply::bytes(std::string(1, '\1'));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  line.push_back('\0');
  return CommandReply::bytes(std::move(line));
}

bool FileResources::close(std::uint32_t rid) {
  std::lock_guard lock(lock_);
  return resources_.erase(rid) > 0;
}

std::shared_ptr<FileResources> makeFileResources() {
  return std::make_shared<FileResources>();
}

bool closeFileResource(FileResources& resources, std::uint32_t rid) {
  return resources.close(rid);
}

}  // namespace ozlyn::host
