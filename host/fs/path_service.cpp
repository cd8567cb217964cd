// The "path" bridge service: path text operations and the directory numbering. Reads no file;
// only resolve looks at the process's working folder.
#include "host/bridge/command_table.h"
#include "host/bridge/json_args.h"
#include "host/fs/fs.h"

namespace ozlyn::host {
namespace {

namespace fs = std::filesystem;

// Every command whose result is a path replies with the path's text as a JSON string.
CommandReply pathReply(const fs::path& path) {
  return CommandReply::json(jsonString(path.string()));
}

// "." for an empty result, as the page expects of its path helpers.
fs::path normalised(const fs::path& path) {
  // lexically_normal only folds ".", ".." and repeated separators in the text. An empty input such
  // as "" comes back empty and is replaced by "." below.
  const fs::path normal = path.lexically_normal();
  return normal.empty() ? fs::path(".") : normal;
}

// Normalised and without a trailing "/" (except for the root itself).
fs::path trimmed(const fs::path& path) {
  fs::path normal = normalised(path);
  // lexically_normal keeps a trailing separator as an empty filename, so "a/b/" drops to its
  // parent "a/b". "/" has no relative path and stays "/".
  if (normal.has_relative_path() && normal.filename().empty()) normal = normal.parent_path();
  return normal;
}

// Every command except resolve_directory is a static function of its arguments alone.
// resolve_directory is bound to this instance because it reads dirs_.
class PathService final : public Service {
 public:
  explicit PathService(AppDirectories dirs)
      : dirs_(std::move(dirs)),
        commands_("path",
                  {{"basename", basename},
                   {"dirname", dirname},
                   {"extname", extname},
                   {"is_absolute", isAbsolute},
                   {"join", join},
                   {"normalize", normalize},
                   {"resolve", resolve},
                   {"resolve_directory", handlerOf(this, &PathService::resolveDirectory)}}) {}

  std::string_view name() const noexcept override { return "path"; }

  CommandReply invoke(const CommandRequest& request) noexcept override {
    return commands_.dispatch(request);
  }

 private:
  static fs::path pathArgument(const CommandRequest& request) {
    return requireString(request.args, "path");
  }

  static CommandReply basename(const CommandRequest& request) {
    // Trimming first makes "dir/file.txt/" give "file.txt" rather than an empty name.
    std::string name = trimmed(pathArgument(request)).filename().string();
    const auto ext = optionalString(request.args, "ext");
    // The suffix is cut only from a longer name: with ext ".txt", "a.txt" becomes "a" but ".txt"
    // stays ".txt". A name that does not end in ext is returned whole.
    if (ext && name.size() > ext->size() && name.ends_with(*ext)) {
      name.resize(name.size() - ext->size());
    }
    return CommandReply::json(jsonString(name));
  }

  static CommandReply dirname(const CommandRequest& request) {
    const fs::path path = pathArgument(request);
    // Examples: "/a/b/" gives "/a". "a" has an empty parent and gets the error below. "/" is its
    // own parent and gives "/".
    const fs::path parent = trimmed(path).parent_path();
    if (parent.empty()) {
      return CommandReply::error(ErrorCode::invalid_value,
                                 "\"" + path.string() + "\" has no parent folder");
    }
    return pathReply(parent);
  }

  static CommandReply extname(const CommandRequest& request) {
    const fs::path path = pathArgument(request);
    // extension() keeps the dot, so a size under 2 covers both no extension and a lone trailing
    // dot. "a.tar.gz" gives "gz", while "file." and ".bashrc" get the error. The path is not
    // trimmed, so "a.txt/" has no extension either.
    const std::string ext = path.extension().string();
    if (ext.size() < 2) {
      return CommandReply::error(ErrorCode::invalid_value,
                                 "\"" + path.string() + "\" has no extension");
    }
    return CommandReply::json(jsonString(ext.substr(1)));
  }

  static CommandReply isAbsolute(const CommandRequest& request) {
    // The reply is the bare JSON literal true or false.
    return CommandReply::json(pathArgument(request).is_absolute() ? "true" : "false");
  }

  static CommandReply normalize(const CommandRequest& request) {
    return pathReply(normalised(pathArgument(request)));
  }

  // Joins as text (a later absolute part does not discard the earlier ones), then normalises.
  static CommandReply join(const CommandRequest& request) {
    std::string joined;
    for (const std::string& part : requireStringList(request.args, "paths")) {
      if (part.empty()) continue;
      // Empty parts are skipped, and a "/" goes between parts only when the text so far does not
      // end in one. ["a", "/b", "c"] gives "a//b/c", which normalises to "a/b/c". With no
      // non-empty parts the result is ".".
      if (!joined.empty() && joined.back() != '/') joined.push_back('/');
      joined += part;
    }
    return pathReply(normalised(joined));
  }

  // From the working folder, each absolute part starts over; the result has no trailing "/".
  static CommandReply resolve(const CommandRequest& request) {
    // fs::current_path throws filesystem_error if the working folder cannot be read.
    fs::path resolved = fs::current_path();
    for (const std::string& part : requireStringList(request.args, "paths")) {
      // operator/= replaces the whole path when part is absolute: from "/home/u", ["x", "/y", "z"]
      // gives "/y/z".
      if (!part.empty()) resolved /= part;
    }
    // Trimming folds "." and ".." and drops a trailing "/", so ["x/"] from "/home/u" gives
    // "/home/u/x".
    return pathReply(trimmed(resolved));
  }

  CommandReply resolveDirectory(const CommandRequest& request) {
    const JsonValue* member = presentMember(request.args, "directory");
    // A missing "directory", or a value directoryNumber does not accept, yields no number and is
    // reported as invalid arguments.
    const std::optional<int> number = member ? directoryNumber(*member) : std::nullopt;
    if (!number) invalidArguments("argument \"directory\" must be a directory number");
    // baseDirectoryPath maps the number to one of the folders in dirs_, or gives an empty result
    // for a number it does not offer.
    auto directory = baseDirectoryPath(dirs_, *number);
    if (!directory) {
      invalidArguments("directory number " + std::to_string(*number) +
                       " is not offered; use 13 to 17 (the application's folders)");
    }
    if (const auto path = optionalString(request.args, "path"); path && !path->empty()) {
      *directory /= fs::path(*path).relative_path();
    }
    // This result is normalised but not trimmed, so a trailing "/" in "path" stays.
    return pathReply(directory->lexically_normal());
  }

  AppDirectories dirs_;
  CommandTable commands_;
};

}  // namespace

// The directories are moved into the service, which keeps them for resolve_directory.
std::unique_ptr<Service> makePathService(AppDirectories dirs) {
  return std::make_unique<PathService>(std::move(dirs));
}

}  // namespace ozlyn::host
