// The backups folder: writing (with pruning), listing, pruning and reading backup files. The
// crash-safe write itself is in detail/atomic_file.cpp, the name form in backup_name.cpp.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

#include "errors/file_error_code.h"
#include "state/detail/json_reader.h"
#include "state/json_codec.h"
#include "state/state_document.h"
#include "state/utf8.h"
#include "store/backups/backups.h"
#include "store/backups/detail/atomic_file.h"
#include "store/backups/detail/file_descriptor.h"

namespace ozlyn {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNamePrefix = "ozlyn-backup-";
constexpr std::string_view kNameSuffix = ".json";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kInventoryMember = "inventoryId";

bool hasBackupNameForm(std::string_view name) {
  return name.starts_with(kNamePrefix) && name.ends_with(kNameSuffix);
}

// A name that can only mean a file directly inside the folder.
bool isPlainBackupName(std::string_view name) {
  return hasBackupNameForm(name) && name.size() > kNamePrefix.size() + kNameSuffix.size() &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

void ensureFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (!error && !fs::is_directory(folder, error) && !error) {
    error = std::make_error_code(std::errc::not_a_directory);
  }
  if (error) {
    throw Error(fileErrorCode(error.value(), ErrorCode::file_write_failed),
                "Could not create the backup folder " + folder.string() + ": " + error.message());
  }
}

std::string readWholeFile(const fs::path& path) {
  auto failure = [&](ErrorCode code, const std::string& reason) {
    return Error(code, "Could not read the backup file " + path.string() + ": " + reason);
  };
  auto systemFailure = [&] {
    const int error = errno;
    return failure(fileErrorCode(error, ErrorCode::file_unreadable),
                   std::system_category().message(error));
  };
  // Not blocking, so a pipe placed under a backup name is refused instead of waited on.
  const detail::FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!file.isOpen()) throw systemFailure();
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) throw systemFailure();
  if (!S_ISREG(status.st_mode))
    throw failure(ErrorCode::file_unreadable, "it is not a regular file");
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
    if (count == 0) return bytes;
    if (count < 0) {
      if (errno == EINTR) continue;
      throw systemFailure();
    }
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
}

// The bytes as text the way a UTF-8 decoder gives it: a leading byte-order mark dropped,
// malformed sequences replaced.
std::string decodeUtf8(std::string_view bytes) {
  if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  return repairUtf8(bytes);
}

// The compact document text with the inventory's identifier as its last member.
std::string withInventoryId(std::string document, const std::string& inventoryId) {
  if (inventoryId.empty() || document.size() < 2 || document.back() != '}') return document;
  const std::string member = (document.size() > 2 ? "," : "") +
                             toJsonText(JsonValue(kInventoryMember)) + ":" +
                             toJsonText(JsonValue(inventoryId));
  document.insert(document.size() - 1, member);
  return document;
}

// The inventory a backup's text records; nothing when it records none.
std::optional<std::string> recordedInventoryId(std::string_view text) {
  const detail::ParsedJson parsed(text);
  simdjson::dom::object object;
  std::string_view recorded;
  if (parsed.root().get_object().get(object) ||
      object[kInventoryMember].get_string().get(recorded)) {
    return std::nullopt;
  }
  return std::string(recorded);
}

// Deletes the entries after the first `keep`, counting `spared` (when listed) among the kept.
void deleteAfter(const fs::path& folder, std::vector<BackupEntry> entries, std::size_t keep,
                 std::string_view spared) {
  const auto sparedEntry =
      std::find_if(entries.begin(), entries.end(),
                   [&](const BackupEntry& entry) { return entry.name == spared; });
  if (sparedEntry != entries.end()) std::rotate(entries.begin(), sparedEntry, sparedEntry + 1);
  for (std::size_t index = keep; index < entries.size(); ++index) {
    std::error_code ignored;  // a file that stays is tried again at the next pruning
    fs::remove(folder / entries[index].name, ignored);
  }
}

}  // namespace

BackupFolder::BackupFolder(fs::path directory, std::string inventoryId)
    : directory_(std::move(directory)), inventoryId_(std::move(inventoryId)) {}

const fs::path& BackupFolder::directory() const noexcept {
  return directory_;
}

void BackupFolder::belongTo(std::string inventoryId) {
  std::lock_guard lock(mutex_);
  inventoryId_ = std::move(inventoryId);
}

std::string BackupFolder::inventoryId() const {
  std::lock_guard lock(mutex_);
  return inventoryId_;
}

BackupEntry BackupFolder::write(const StateDocument& document, std::size_t keep) {
  ensureFolder(directory_);
  detail::removeAbandonedTemporaryFiles(directory_);
  const std::string name = backupFileName(std::chrono::system_clock::now());
  const std::string bytes = withInventoryId(serialiseState(document), inventoryId());
  detail::writeFileAtomically(directory_, name, bytes);
  BackupEntry written{name, std::chrono::system_clock::now(), bytes.size()};
  // A clock set back gives the new backup an older name than the others; it still stays, and
  // so it does with `keep` 0: a write never reports a backup it has already deleted.
  deleteAfter(directory_, list(), std::max<std::size_t>(keep, 1), name);
  return written;
}

std::vector<BackupEntry> BackupFolder::list() const noexcept {
  try {
    std::vector<BackupEntry> entries;
    std::error_code error;
    fs::directory_iterator iterator(directory_, error);
    for (const fs::directory_iterator end; !error && iterator != end; iterator.increment(error)) {
      const fs::directory_entry& entry = *iterator;
      std::string name = entry.path().filename().string();
      std::error_code entryError;
      if (!hasBackupNameForm(name) || entry.is_directory(entryError)) continue;
      const std::uintmax_t size = entry.file_size(entryError);
      const std::chrono::system_clock::time_point createdAt = backupTimeFromName(name);
      entries.push_back({std::move(name), createdAt, entryError ? 0 : size});
    }
    if (error) return {};
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.createdAt > b.createdAt; });
    return entries;
  } catch (...) {
    return {};
  }
}

void BackupFolder::prune(std::size_t keep) noexcept {
  try {
    deleteAfter(directory_, list(), keep, {});
  } catch (...) {
    // Nothing deleted this time; the next pruning tries again.
  }
}

StateDocument BackupFolder::read(std::string_view name) const {
  if (!isPlainBackupName(name)) {
    throw Error(ErrorCode::invalid_value,
                "Refused to read \"" + std::string(name) +
                    "\": only a backup file name of the form ozlyn-backup-<time>.json inside " +
                    directory_.string() + " can be read.");
  }
  const std::string text = decodeUtf8(readWholeFile(directory_ / name));
  if (!isValidStateDocument(text)) {
    // Text that is not JSON at all reports the parser's own message.
    (void)parseJson(text);
    throw Error(ErrorCode::file_unreadable, "Backup file is not a valid Ozlyn state.");
  }
  if (const std::string owner = inventoryId(); !owner.empty()) {
    const std::optional<std::string> recorded = recordedInventoryId(text);
    if (recorded && *recorded != owner) {
      throw Error(ErrorCode::refused,
                  "The backup " + std::string(name) +
                      " belongs to another inventory, so it is not restored into this one; "
                      "restore it into the database it was made from.");
    }
  }
  std::optional<StateDocument> document = normaliseState(text);
  if (!document) throw Error(ErrorCode::file_unreadable, "Backup file is not a valid Ozlyn state.");
  return std::move(*document);
}

}  // namespace ozlyn
