// The "fs" bridge service: argument parsing, the scope check and the file operations. Every
// operation acts on the resolved path the scope approved, never on the text the page sent.
#include <fcntl.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <map>

#include "host/bridge/percent_decode.h"
#include "host/fs/detail/file_resources.h"
#include "host/fs/fs.h"

namespace ozlyn::host {
namespace {

namespace fs = std::filesystem;
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

bool flag(const rapidjson::Value* options, const char* name, bool fallback) {
  if (!options || !options->IsObject() || !options->HasMember(name)) return fallback;
  const auto& value = (*options)[name];
  return value.IsBool() ? value.GetBool() : fallback;
}

const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
  if (!object.IsObject() || !object.HasMember(name) || object[name].IsNull()) return nullptr;
  return &object[name];
}

CommandReply osError(const std::string& what, const fs::path& path, int error) {
  return CommandReply::error(what + " \"" + path.string() + "\" failed: " + std::strerror(error));
}

CommandReply osError(const std::string& what, const fs::path& path, const std::error_code& error) {
  return CommandReply::error(what + " \"" + path.string() + "\" failed: " + error.message());
}

std::string jsonText(const rapidjson::StringBuffer& buffer) {
  return {buffer.GetString(), buffer.GetSize()};
}

std::optional<std::uint32_t> ridOf(const rapidjson::Value* value) {
  if (!value || !value->IsUint()) return std::nullopt;
  return value->GetUint();
}

class FsService final : public Service {
 public:
  FsService(std::shared_ptr<const FileScope> scope, std::shared_ptr<FileResources> resources)
      : scope_(std::move(scope)), resources_(std::move(resources)) {}

  std::string_view name() const noexcept override { return "fs"; }

  CommandReply invoke(const CommandRequest& request) noexcept override {
    try {
      using Handler = CommandReply (FsService::*)(const CommandRequest&);
      static const std::map<std::string_view, Handler> handlers = {
          {"exists", &FsService::exists},
          {"mkdir", &FsService::mkdir},
          {"open", &FsService::open},
          {"read_dir", &FsService::readDir},
          {"read_file", &FsService::readFile},
          {"read_text_file", &FsService::readFile},
          {"read_text_file_lines", &FsService::readTextFileLines},
          {"read_text_file_lines_next", &FsService::readTextFileLinesNext},
          {"remove", &FsService::remove},
          {"stat", &FsService::stat},
          {"write", &FsService::write},
          {"write_file", &FsService::writeFile},
      };
      const auto handler = handlers.find(request.command);
      if (handler == handlers.end()) {
        return CommandReply::error("unknown fs command \"" + request.command + "\"");
      }
      return (this->*handler->second)(request);
    } catch (const std::exception& error) {
      return CommandReply::error("fs " + request.command + " failed: " + error.what());
    }
  }

 private:
  // The page's path made absolute (through options.baseDir) and checked against the scope.
  ScopeDecision scoped(std::string_view text, const rapidjson::Value* options,
                       bool followFinalLink = true) const {
    if (text.empty()) return {{}, "the path is empty"};
    if (text.find('\0') != std::string_view::npos) return {{}, "the path holds a NUL character"};
    fs::path path(text);
    if (const rapidjson::Value* baseDir = options ? member(*options, "baseDir") : nullptr) {
      const auto base = baseDir->IsInt()
                            ? baseDirectoryPath(scope_->directories(), baseDir->GetInt())
                            : std::nullopt;
      if (!base) return {{}, "options.baseDir names no directory this host offers"};
      path = *base / path;
    }
    return scope_->check(path, followFinalLink);
  }

  ScopeDecision scopedArgument(const CommandRequest& request, bool followFinalLink = true) const {
    const rapidjson::Value* path = member(request.args, "path");
    if (!path || !path->IsString()) return {{}, "argument \"path\" must be a string"};
    return scoped({path->GetString(), path->GetStringLength()}, member(request.args, "options"),
                  followFinalLink);
  }

  CommandReply exists(const CommandRequest& request) {
    const ScopeDecision target = scopedArgument(request);
    if (!target.allowed()) return CommandReply::error(target.refusal);
    std::error_code error;
    const bool found = fs::exists(fs::symlink_status(target.resolved, error));
    return CommandReply::json(found ? "true" : "false");
  }

  CommandReply mkdir(const CommandRequest& request) {
    const ScopeDecision target = scopedArgument(request);
    if (!target.allowed()) return CommandReply::error(target.refusal);
    std::error_code error;
    if (flag(member(request.args, "options"), "recursive", false)) {
      fs::create_directories(target.resolved, error);
    } else if (!fs::create_directory(target.resolved, error) && !error) {
      return CommandReply::error("creating the folder \"" + target.resolved.string() +
                                 "\" failed: it already exists");
    }
    if (error) return osError("creating the folder", target.resolved, error);
    return CommandReply::json("null");
  }

  CommandReply readDir(const CommandRequest& request) {
    const ScopeDecision target = scopedArgument(request);
    if (!target.allowed()) return CommandReply::error(target.refusal);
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
    if (!target.allowed()) return CommandReply::error(target.refusal);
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
    if (!target.allowed()) return CommandReply::error(target.refusal);
    std::error_code error;
    if (fs::is_directory(target.resolved, error))
      return osError("reading", target.resolved, EISDIR);
    auto reader = std::make_unique<std::ifstream>(target.resolved, std::ios::binary);
    if (!*reader) return osError("reading", target.resolved, errno);
    return CommandReply::json(std::to_string(resources_->addLineReader(std::move(reader))));
  }

  CommandReply readTextFileLinesNext(const CommandRequest& request) {
    const auto rid = ridOf(member(request.args, "rid"));
    if (!rid) return CommandReply::error("argument \"rid\" must be a resource id");
    return resources_->nextLine(*rid);
  }

  CommandReply remove(const CommandRequest& request) {
    const ScopeDecision target = scopedArgument(request, false);
    if (!target.allowed()) return CommandReply::error(target.refusal);
    std::error_code error;
    if (flag(member(request.args, "options"), "recursive", false)) {
      fs::remove_all(target.resolved, error);
    } else if (!fs::remove(target.resolved, error) && !error) {
      return CommandReply::error("removing \"" + target.resolved.string() +
                                 "\" failed: it does not exist");
    }
    if (error) return osError("removing", target.resolved, error);
    return CommandReply::json("null");
  }

  CommandReply stat(const CommandRequest& request) {
    const ScopeDecision target = scopedArgument(request);
    if (!target.allowed()) return CommandReply::error(target.refusal);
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
    if (!target.allowed()) return CommandReply::error(target.refusal);
    const rapidjson::Value* options = member(request.args, "options");
    const bool append = flag(options, "append", false);
    const bool write = flag(options, "write", false) || append;
    const bool read = flag(options, "read", !write);
    int flags = O_CLOEXEC | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
    if (append) flags |= O_APPEND;
    if (flag(options, "truncate", false)) flags |= O_TRUNC;
    if (flag(options, "create", false)) flags |= O_CREAT;
    if (flag(options, "createNew", false)) flags |= O_CREAT | O_EXCL;
    detail::UniqueFd file(::open(target.resolved.c_str(), flags, 0644));
    if (file.get() < 0) return osError("opening", target.resolved, errno);
    return CommandReply::json(std::to_string(resources_->addFile(std::move(file))));
  }

  CommandReply write(const CommandRequest& request) {
    const auto header = request.headers.find("rid");
    std::uint32_t rid = 0;
    try {
      if (header == request.headers.end()) throw std::invalid_argument("missing");
      rid = static_cast<std::uint32_t>(std::stoul(header->second));
    } catch (const std::exception&) {
      return CommandReply::error("header \"rid\" must hold a resource id");
    }
    return resources_->write(rid, request.body);
  }

  CommandReply writeFile(const CommandRequest& request) {
    const auto pathHeader = request.headers.find("path");
    if (pathHeader == request.headers.end()) {
      return CommandReply::error("header \"path\" with the URI-encoded path is missing");
    }
    const auto path = percentDecode(pathHeader->second);
    if (!path) return CommandReply::error("header \"path\" is not a valid URI-encoded path");
    rapidjson::Document options;
    if (const auto header = request.headers.find("options"); header != request.headers.end()) {
      options.Parse(header->second.c_str());
      if (options.HasParseError() || !(options.IsObject() || options.IsNull())) {
        return CommandReply::error("header \"options\" must hold a JSON object");
      }
    }
    const rapidjson::Value* optionsValue = options.IsObject() ? &options : nullptr;
    const ScopeDecision target = scoped(*path, optionsValue);
    if (!target.allowed()) return CommandReply::error(target.refusal);

    int flags = O_CLOEXEC | O_WRONLY;
    flags |= flag(optionsValue, "append", false) ? O_APPEND : O_TRUNC;
    if (flag(optionsValue, "create", true)) flags |= O_CREAT;
    if (flag(optionsValue, "createNew", false)) flags |= O_CREAT | O_EXCL;
    detail::UniqueFd file(::open(target.resolved.c_str(), flags, 0644));
    if (file.get() < 0) return osError("writing", target.resolved, errno);
    CommandReply written = detail::writeAll(file, request.body);
    return written.ok() ? CommandReply::json("null") : written;
  }

  std::shared_ptr<const FileScope> scope_;
  std::shared_ptr<FileResources> resources_;
};

}  // namespace

std::unique_ptr<Service> makeFsService(std::shared_ptr<const FileScope> scope,
                                       std::shared_ptr<FileResources> resources) {
  return std::make_unique<FsService>(std::move(scope), std::move(resources));
}

}  // namespace ozlyn::host
