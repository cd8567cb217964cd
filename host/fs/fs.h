// The file-system side of the host: the path scopes every fs command is checked against, the
// "fs" service, the "path" service and the host's directory numbering. The directories
// themselves come from host/startup/app_directories.h.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "host/bridge/service.h"
#include "host/startup/app_directories.h"

namespace ozlyn::host {

// The host's directory numbers (the numbering the page's path and fs calls use). Only the
// application's own directories are offered.
enum class BaseDirectory : int {
  appConfig = 13,
  appData = 14,
  appLocalData = 15,
  appCache = 16,
  appLog = 17,
};

// The JSON value as a directory number: a whole number an int holds, else nothing.
[[nodiscard]] std::optional<int> directoryNumber(const JsonValue& value);

// The directory behind a number, or nothing for a number the host does not offer.
[[nodiscard]] std::optional<std::filesystem::path> baseDirectoryPath(const AppDirectories& dirs,
                                                                     int number);

// The outcome of a scope check: the path with every symbolic link resolved, or why it was
// refused.
struct ScopeDecision {
  std::filesystem::path resolved;
  std::string refusal;  // empty when allowed
  [[nodiscard]] bool allowed() const noexcept { return refusal.empty(); }
};

// Which paths the fs commands may touch. Allowed: the configuration, data, local data, cache
// and log directories and everything below them, plus each path a user chose in a dialog.
// Denied, whatever else allows it: the web view's data folder and everything below it. (The
// per-command scopes of the permission table allow the data directory, which already lies
// inside this global scope.) Paths are judged after resolving "." and ".." and every symbolic
// link of the part that exists, so no link or ".." leads out. Thread-safe.
class FileScope {
 public:
  explicit FileScope(AppDirectories dirs);

  // Lets the fs commands read and write this exact path until the process ends. Called by the
  // dialog service with each path the user chose in an open or save dialog.
  void allowUserChosen(const std::filesystem::path& path);

  // Checks an absolute path. `followFinalLink` false judges a final symbolic link itself rather
  // than its target (for removing the link).
  [[nodiscard]] ScopeDecision check(const std::filesystem::path& path,
                                    bool followFinalLink = true) const;

  // For commands that act on everything below a path (a recursive remove): allowed only when
  // `check` allows the path and no denied folder lies at or below it.
  [[nodiscard]] ScopeDecision checkWithEverythingBelow(const std::filesystem::path& path,
                                                       bool followFinalLink = true) const;

  [[nodiscard]] const AppDirectories& directories() const noexcept { return dirs_; }

 private:
  AppDirectories dirs_;
  mutable std::mutex chosenLock_;
  std::set<std::filesystem::path> chosen_;  // resolved
};

// Open files and line readers handed to the page as numeric resource ids. Thread-safe.
class FileResources;

// Creates the resource table the fs service and the host's "resources|close" share.
[[nodiscard]] std::shared_ptr<FileResources> makeFileResources();

// Releases a resource id (the host's "resources|close"); false when the id is unknown.
bool closeFileResource(FileResources& resources, std::uint32_t rid);

// The "resources" bridge service: close {rid} -> null; releases an id handed out by fs.
[[nodiscard]] std::unique_ptr<Service> makeResourcesService(
    std::shared_ptr<FileResources> resources);

// The "fs" bridge service. Every path is checked against `scope` before anything touches the
// disk. Arguments ({"path": "...", "options": {...}}; options may name "baseDir", a directory
// number, to make a relative path relative to it; without it a path must be absolute):
//   exists {path}                     -> true | false
//   mkdir {path, options:{recursive}} -> null (recursive: parents too, and an existing folder is
//   fine) read_dir {path}                   -> [{name, isDirectory, isFile, isSymlink}] read_file
//   {path}                  -> the file's bytes read_text_file {path}             -> the file's
//   bytes (the page decodes the UTF-8) read_text_file_lines {path}       -> rid of a line reader
//   read_text_file_lines_next {rid}   -> bytes: the next line without its line end, then one
//                                        flag byte, 0; at the end only the byte 1, and the
//                                        reader is released
//   remove {path, options:{recursive}} -> null (a link is removed, not its target;
//                                        recursive refuses a folder holding a denied one)
//   stat {path}                       -> {isFile, isDirectory, isSymlink, size, mtime, atime,
//                                        birthtime, readonly, dev, ino, mode, nlink, uid, gid,
//                                        rdev, blksize, blocks} (times in ms since 1970 or null)
//   open {path, options:{read, write, append, truncate, create, createNew}} -> rid of a file
//   write: raw body; header "rid"     -> number of bytes written
//   write_file: raw body; header "path" (URI-encoded), header "options" (JSON text, optional:
//               {append, create (default true), createNew}) -> null; creates or truncates
[[nodiscard]] std::unique_ptr<Service> makeFsService(std::shared_ptr<const FileScope> scope,
                                                     std::shared_ptr<FileResources> resources);

// The "path" bridge service (pure path text, no disk access except resolve's working folder):
//   basename {path, ext?}   dirname {path}   extname {path}   is_absolute {path}
//   join {paths: [...]}     normalize {path}  resolve {paths: [...]}
//   resolve_directory {directory: number, path?} -> the directory (joined with path)
[[nodiscard]] std::unique_ptr<Service> makePathService(AppDirectories dirs);

}  // namespace ozlyn::host
