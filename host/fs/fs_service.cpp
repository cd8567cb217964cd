// The "fs" bridge service: argument parsing, the scope check and the file operations. Every
// operation acts on the resolved path the scope approved, never on the text the page sent.
#include <fcntl.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>

#include "errors/file_error_code.h"
#include "host/bridge/command_table.h"
#include "host/bridge/json_args.h"
#include "host/bridge/percent_decode.h"
#include "host/fs/detail/file_resources.h"
#include "host/fs/fs.h"
#include "state/json_codec.h"

namespace ozlyn::host {
namespace {

namespace fs = std::filesystem;
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

bool flag(const JsonValue* options, const char* name, bool fallback) {
  return options ? optionalBool(*options, name).value_or(fallback) : fallback;
}

// `otherwise` is the code when the error number names no more precise one: file_unreadable for
// reading, file_write_failed for changing the disk.
CommandReply osError(const std::string& what, const fs::path& path, int error,
                     ErrorCode otherwise = ErrorCode::file_unreadable) {
  return CommandReply::error(fileErrorCode(error, otherwise),
                             what + " \"" + path.string() + "\" failed: " + std::strerror(error));
}

// The file-system library reports the operating system's error numbers.
CommandReply osError(const std::string& what, const fs::path& path, const std::error_code& error,
                     ErrorCode otherwise = ErrorCode::file_unreadable) {
  return CommandReply::error(fileErrorCode(error.value(), otherwise),
                             what + " \"" + path.string() + "\" failed: " + error.message());
}

// The scope's refusal: the path lies outside what the page may reach.
CommandReply outOfScope(const ScopeDecision& decision) {
  return CommandReply::error(ErrorCode::refused, decision.refusal);
}

CommandReply badHeader(std::string message) {
  return CommandReply::error(ErrorCode::invalid_arguments, std::move(message));
}

std::string jsonText(const rapidjson::StringBuffer& buffer) {
  return {buffer.GetString(), buffer.GetSize()};
}

class FsService final : public Service {
 public:
  FsService(std::shared_ptr<const FileScope> scope, std::shared_ptr<FileResources> resources)
      : scope_(std::move(scope)),
        resources_(std::move(resources)),
        commands_("fs", {{"exists", handlerOf(this, &FsService::exists)},
                         {"mkdir", handlerOf(this, &FsService::mkdir)},
                         {"open", handlerOf(this, &FsService::open)},
                         {"read_dir", handlerOf(this, &FsService::readDir)},
                         {"read_file", handlerOf(this, &FsService::readFile)},
                         {"read_text_file", handlerOf(this, &FsService::readFile)},
                         {"read_text_file_lines", handlerOf(this, &FsService::readTextFileLines)},
                         {"read_text_file_lines_next",
                          handlerOf(this, &FsService::readTextFileLinesNext)},
                         {"remove", handlerOf(this, &FsService::remove)},
                         {"stat", handlerOf(this, &FsService::stat)},
                         {"write", handlerOf(this, &FsService::write)},
                         {"write_file", handlerOf(this, &FsService::writeFile)}}) {}

  std::string_view name() const noexcept override { return "fs"; }

  CommandReply invoke(const CommandRequest& request) noexcept override {
    return commands_.dispatch(request);
  }

 private:
  // The page's path made absolute (through options.baseDir) and checked against the scope.
  ScopeDecision scoped(std::string_view text, const JsonValue* options,
                       bool followFinalLink = true) const {
    if (text.empty()) return {{}, "the path is empty"};
    if (text.find('\0') != std::string_view::npos) return {{}, "the path holds a NUL character"};
    fs::path path(text);
    if (const JsonValue* baseDir = options ? presentMember(*options, "baseDir") : nullptr) {
      const std::optional<int> number = directoryNumber(*baseDir);
      const auto base = number ? baseDirectoryPath(scope_->directories(), *number) : std::nullopt;
      if (!base) return {{}, "options.baseDir names no directory this host offers"};
      path = *base / path;
    }
    return scope_->check(path, followFinalLink);
  }

  ScopeDecision scopedArgument(const CommandRequest& request, bool followFinalLink = true) const {
    return scoped(requireString(request.args, "path"), options(request), followFinalLink);
  }

  static const JsonValue* options(const CommandRequest& request) {
    return presentMember(request.args, "options");
  }

  CommandReply exists(const CommandRequest& request) {
    const ScopeDecision target = scopedArgument(request);
    if (!target.allowed()) return outOfScope(target);
    std::error_code error;
    const bool found = fs::exists(fs::symlink_status(target.resolved, error));
    return CommandReply::json(found ? "true" : "false");
  }

  CommandReply mkdir(const CommandRequest& request) {
    const ScopeDecision target = scopedArgument(request);
    if (!target.allowed()) return outOfScope(target);
    std::error_code error;
    if (flag(options(request), "recursive", false)) {
      fs::create_directories(target.resolved, error);
    } else if (!fs::create_directory(target.resolved, error) && !error) {
      return CommandReply::error(
          ErrorCode::refused,
          "creating the folder \"" + target.resolved.string() + "\" failed: it already exists");
    }
    if (error) {
      return osError("creating the folder", target.resolved, error, ErrorCode::file_write_failed);
    }
    return CommandReply::json("null");
  }

  CommandReply readDir(const CommandRequest& request) {
    const ScopeDecision target = scopedArgument(request);
    if (!target.allowed()) return outOfScope(target);
    std::error_code error;
    fs::directory_iterator entries(target.resolved, error);
    if (error) return osError("reading the folder", target.resolved, error);
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartArray();
    for (const fs::directory_entry& entry : entries) {
      const fs::file_status status = entry.symlink_status(error);
      const std::string name = entry.path().filename().string();
      writer.StartObject();
      writer.Key("name");
      writer.String(name.data(), static_cast<rapidjson::SizeType>(name.size()));
      writer.Key("isDirectory");
      writer.Bool(fs::is_directory(status));
      writer.Key("isFile");
      writer.Bool(fs::is_regular_file(status));
      writer.Key("isSymlink");
      writer.Bool(fs::is_symlink(status));
      writer.EndObject();
    }
    writer.EndArray();
    return CommandReply::json(jsonText(buffer));
  }

  CommandReply readFile(const CommandRequest& request) {
    const ScopeDecision target = scopedArgument(request);
    if (!target.allowed()) return outOfScope(target);
    std::error_code error;
    if (fs::is_directory(target.resolved, error))
      return osError("reading", target.resolved, EISDIR);
    std::ifstream file(target.resolved, std::ios::binary);
    if (!file) return osError("reading", target.resolved, errno);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return osError("reading", target.resolved, errno);
    return CommandReply::bytes(std::move(bytes));
  }

  CommandReply readTextFileLines(const CommandRequest& request) {
    const ScopeDecision target = scopedArgument(request);
    if (!target.allowed()) return outOfScope(target);
    std::error_code error;
    if (fs::is_directory(target.resolved, error))
      return osError("reading", target.resolved, EISDIR);
    auto reader = std::make_unique<std::ifstream>(target.resolved, std::ios::binary);
    if (!*reader) return osError("reading", target.resolved, errno);
    return CommandReply::json(std::to_string(resources_->addLineReader(std::move(reader))));
  }

  CommandReply readTextFileLinesNext(const CommandRequest& request) {
    return resources_->nextLine(requireUint(request.args, "rid"));
  }

  CommandReply remove(const CommandRequest& request) {
    const bool recursive = flag(options(request), "recursive", false);
    ScopeDecision target = scopedArgument(request, false);
    // A recursive remove reaches everything below the path, so nothing below may be denied.
    if (target.allowed() && recursive) {
      target = scope_->checkWithEverythingBelow(target.resolved, false);
    }
    if (!target.allowed()) return outOfScope(target);
    std::error_code error;
    if (recursive) {
      fs::remove_all(target.resolved, error);
    } else if (!fs::remove(target.resolved, error) && !error) {
      return CommandReply::error(
          ErrorCode::file_not_found,
          "removing \"" + target.resolved.string() + "\" failed: it does not exist");
    }
    if (error) return osError("removing", target.resolved, error, ErrorCode::file_write_failed);
    return CommandReply::json("null");
  }

  CommandReply stat(const CommandRequest& request) {
    const ScopeDecision target = scopedArgument(request);
    if (!target.allowed()) return outOfScope(target);
    struct ::stat info {};
    if (::stat(target.resolved.c_str(), &info) != 0) {
      return osError("reading the information of", target.resolved, errno);
    }
    auto millis = [](const timespec& time) {
      return static_cast<std::int64_t>(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
    };
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    const std::pair<const char*, bool> kinds[] = {{"isFile", S_ISREG(info.st_mode)},
                                                  {"isDirectory", S_ISDIR(info.st_mode)},
                                                  {"isSymlink", false}};
    for (const auto& [key, value] : kinds) {
      writer.Key(key);
      writer.Bool(value);
    }
    const std::pair<const char*, std::int64_t> numbers[] = {
        {"size", info.st_size},
        {"mtime", millis(info.st_mtim)},
        {"atime", millis(info.st_atim)},
        {"dev", static_cast<std::int64_t>(info.st_dev)},
        {"ino", static_cast<std::int64_t>(info.st_ino)},
        {"mode", info.st_mode},
        {"nlink", static_cast<std::int64_t>(info.st_nlink)},
        {"uid", info.st_uid},
        {"gid", info.st_gid},
        {"rdev", static_cast<std::int64_t>(info.st_rdev)},
        {"blksize", info.st_blksize},
        {"blocks", info.st_blocks}};
    for (const auto& [key, value] : numbers) {
      writer.Key(key);
      writer.Int64(value);
    }
    writer.Key("birthtime");
    writer.Null();
    writer.Key("readonly");
    writer.Bool((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0);
    writer.EndObject();
    return CommandReply::json(jsonText(buffer));
  }

  CommandReply open(const CommandRequest& request) {
    const ScopeDecision target = scopedArgument(request);
    if (!target.allowed()) return outOfScope(target);
    const JsonValue* options = FsService::options(request);
    const bool append = flag(options, "append", false);
    const bool write = flag(options, "write", false) || append;
    const bool read = flag(options, "read", !write);
    int flags = O_CLOEXEC | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
    if (append) flags |= O_APPEND;
    if (flag(options, "truncate", false)) flags |= O_TRUNC;
    if (flag(options, "create", false)) flags |= O_CREAT;
    if (flag(options, "createNew", false)) flags |= O_CREAT | O_EXCL;
    detail::UniqueFd file(::open(target.resolved.c_str(), flags, 0644));
    if (file.get() < 0) {
      return osError("opening", target.resolved, errno,
                     write ? ErrorCode::file_write_failed : ErrorCode::file_unreadable);
    }
    return CommandReply::json(std::to_string(resources_->addFile(std::move(file))));
  }

  // The bytes are the body and the id of a file from "open" is in header "rid"; the scope was
  // checked when the file was opened.
  CommandReply write(const CommandRequest& request) {
    const auto header = request.headers.find("rid");
    std::uint32_t rid = 0;
    const bool valid =
        header != request.headers.end() && !header->second.empty() &&
        std::from_chars(header->second.data(), header->second.data() + header->second.size(), rid)
                .ptr == header->second.data() + header->second.size();
    if (!valid) return badHeader("header \"rid\" must hold the resource id from open");
    return resources_->write(rid, request.body);
  }

  CommandReply writeFile(const CommandRequest& request) {
    const auto pathHeader = request.headers.find("path");
    if (pathHeader == request.headers.end()) {
      return badHeader("header \"path\" with the URI-encoded path is missing");
    }
    const auto path = percentDecode(pathHeader->second);
    if (!path) return badHeader("header \"path\" is not a valid URI-encoded path");
    JsonValue options;
    if (const auto header = request.headers.find("options"); header != request.headers.end()) {
      try {
        options = parseJson(header->second);
      } catch (const Error&) {
        return badHeader("header \"options\" must hold a JSON object");
      }
      if (!options.isObject() && !options.isNull()) {
        return badHeader("header \"options\" must hold a JSON object");
      }
    }
    const JsonValue* optionsValue = options.isObject() ? &options : nullptr;
    const ScopeDecision target = scoped(*path, optionsValue);
    if (!target.allowed()) return outOfScope(target);

    int flags = O_CLOEXEC | O_WRONLY;
    flags |= flag(optionsValue, "append", false) ? O_APPEND : O_TRUNC;
    if (flag(optionsValue, "create", true)) flags |= O_CREAT;
    if (flag(optionsValue, "createNew", false)) flags |= O_CREAT | O_EXCL;
    detail::UniqueFd file(::open(target.resolved.c_str(), flags, 0644));
    if (file.get() < 0) {
      return osError("writing", target.resolved, errno, ErrorCode::file_write_failed);
    }
    CommandReply written = detail::writeAll(file, request.body);
    return written.ok() ? CommandReply::json("null") : written;
  }

  std::shared_ptr<const FileScope> scope_;
  std::shared_ptr<FileResources> resources_;
  CommandTable commands_;
};

}  // namespace

std::unique_ptr<Service> makeFsService(std::shared_ptr<const FileScope> scope,
                                       std::shared_ptr<FileResources> resources) {
  return std::make_unique<FsService>(std::move(scope), std::move(resources));
}

}  // namespace ozlyn::host
