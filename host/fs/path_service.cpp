// The "path" bridge service: path text operations and the directory numbering. Reads no file;
// only resolve looks at the process's working folder.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <exception>
#include <functional>
#include <map>

#include "host/fs/fs.h"

namespace ozlyn::host {
namespace {

namespace fs = std::filesystem;

std::string jsonString(std::string_view text) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
  return {buffer.GetString(), buffer.GetSize()};
}

CommandReply pathReply(const fs::path& path) {
  return CommandReply::json(jsonString(path.string()));
}

// "." for an empty result, as the page expects of its path helpers.
fs::path normalised(const fs::path& path) {
  const fs::path normal = path.lexically_normal();
  return normal.empty() ? fs::path(".") : normal;
}

// Normalised and without a trailing "/" (except for the root itself).
fs::path trimmed(const fs::path& path) {
  fs::path normal = normalised(path);
  if (normal.has_relative_path() && normal.filename().empty()) normal = normal.parent_path();
  return normal;
}

std::optional<std::string> stringMember(const rapidjson::Value& args, const char* name) {
  if (!args.IsObject() || !args.HasMember(name) || !args[name].IsString()) return std::nullopt;
  return std::string(args[name].GetString(), args[name].GetStringLength());
}

std::optional<std::vector<std::string>> stringList(const rapidjson::Value& args, const char* name) {
  if (!args.IsObject() || !args.HasMember(name) || !args[name].IsArray()) return std::nullopt;
  std::vector<std::string> list;
  for (const auto& item : args[name].GetArray()) {
    if (!item.IsString()) return std::nullopt;
    list.emplace_back(item.GetString(), item.GetStringLength());
  }
  return list;
}

class PathService final : public Service {
 public:
  explicit PathService(AppDirectories dirs) : dirs_(std::move(dirs)) {}

  std::string_view name() const noexcept override { return "path"; }

  CommandReply invoke(const CommandRequest& request) noexcept override {
    try {
      const rapidjson::Value& args = request.args;
      if (request.command == "join" || request.command == "resolve") {
        const auto parts = stringList(args, "paths");
        if (!parts) return CommandReply::error("argument \"paths\" must be an array of strings");
        return request.command == "join" ? join(*parts) : resolve(*parts);
      }
      if (request.command == "resolve_directory") return resolveDirectory(args);
      const auto path = stringMember(args, "path");
      if (!path) return CommandReply::error("argument \"path\" must be a string");
      return onePath(request.command, *path, args);
    } catch (const std::exception& error) {
      return CommandReply::error("path " + request.command + " failed: " + error.what());
    }
  }

 private:
  CommandReply onePath(const std::string& command, const fs::path& path,
                       const rapidjson::Value& args) {
    if (command == "basename") {
      std::string name = trimmed(path).filename().string();
      const auto ext = stringMember(args, "ext");
      if (ext && name.size() > ext->size() && name.ends_with(*ext)) {
        name.resize(name.size() - ext->size());
      }
      return CommandReply::json(jsonString(name));
    }
    if (command == "dirname") {
      const fs::path parent = trimmed(path).parent_path();
      if (parent.empty())
        return CommandReply::error("\"" + path.string() + "\" has no parent folder");
      return pathReply(parent);
    }
    if (command == "extname") {
      const std::string ext = path.extension().string();
      if (ext.size() < 2) return CommandReply::error("\"" + path.string() + "\" has no extension");
      return CommandReply::json(jsonString(ext.substr(1)));
    }
    if (command == "is_absolute") return CommandReply::json(path.is_absolute() ? "true" : "false");
    if (command == "normalize") return pathReply(normalised(path));
    return CommandReply::error("unknown path command \"" + command + "\"");
  }

  // Joins as text (a later absolute part does not discard the earlier ones), then normalises.
  static CommandReply join(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) {
      if (part.empty()) continue;
      if (!joined.empty() && joined.back() != '/') joined.push_back('/');
      joined += part;
    }
    return pathReply(normalised(joined));
  }

  // From the working folder, each absolute part starts over; the result has no trailing "/".
  static CommandReply resolve(const std::vector<std::string>& parts) {
    fs::path resolved = fs::current_path();
    for (const std::string& part : parts) {
      if (!part.empty()) resolved /= part;
    }
    return pathReply(trimmed(resolved));
  }

  CommandReply resolveDirectory(const rapidjson::Value& args) const {
    if (!args.IsObject() || !args.HasMember("directory") || !args["directory"].IsInt()) {
      return CommandReply::error("argument \"directory\" must be a directory number");
    }
    const int number = args["directory"].GetInt();
    auto directory = baseDirectoryPath(dirs_, number);
    if (!directory) {
      return CommandReply::error("directory number " + std::to_string(number) +
                                 " is not offered; use 13 to 17 (the application's folders)");
    }
    if (const auto path = stringMember(args, "path"); path && !path->empty()) {
      *directory /= fs::path(*path).relative_path();
    }
    return pathReply(directory->lexically_normal());
  }

  AppDirectories dirs_;
};

}  // namespace

std::unique_ptr<Service> makePathService(AppDirectories dirs) {
  return std::make_unique<PathService>(std::move(dirs));
}

}  // namespace ozlyn::host
