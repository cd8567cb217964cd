// The "sql" bridge service: turns the page's JSON arguments into SqlDatabases calls and the
// results into JSON. No SQL logic of its own.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <exception>

#include "host/sql/sql.h"

namespace ozlyn::host {
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

SqlResult<std::string_view> stringArgument(const rapidjson::Value& args, const char* name) {
  if (!args.IsObject() || !args.HasMember(name) || !args[name].IsString()) {
    return SqlError{std::string("argument \"") + name + "\" must be a string"};
  }
  return std::string_view(args[name].GetString(), args[name].GetStringLength());
}

SqlValue boundValue(const rapidjson::Value& value) {
  if (value.IsNull()) return nullptr;
  if (value.IsBool()) return std::int64_t{value.GetBool() ? 1 : 0};
  if (value.IsInt64()) return value.GetInt64();
  if (value.IsNumber()) return value.GetDouble();
  if (value.IsString()) return std::string(value.GetString(), value.GetStringLength());
  rapidjson::StringBuffer text;
  Writer writer(text);
  value.Accept(writer);
  return std::string(text.GetString(), text.GetSize());
}

SqlResult<std::vector<SqlValue>> valuesArgument(const rapidjson::Value& args) {
  std::vector<SqlValue> values;
  if (!args.IsObject() || !args.HasMember("values") || args["values"].IsNull()) return values;
  if (!args["values"].IsArray()) return SqlError{"argument \"values\" must be an array"};
  for (const auto& value : args["values"].GetArray()) values.push_back(boundValue(value));
  return values;
}

void writeValue(Writer& writer, const SqlValue& value) {
  struct Visitor {
    Writer& writer;
    void operator()(std::nullptr_t) const { writer.Null(); }
    void operator()(std::int64_t v) const { writer.Int64(v); }
    void operator()(double v) const {
      if (std::isfinite(v)) {
        writer.Double(v);
      } else {
        writer.Null();  // JSON has no infinities
      }
    }
    void operator()(const std::string& v) const {
      writer.String(v.data(), static_cast<rapidjson::SizeType>(v.size()));
    }
    void operator()(const SqlBlob& v) const {
      writer.StartArray();
      for (std::uint8_t byte : v) writer.Uint(byte);
      writer.EndArray();
    }
  };
  std::visit(Visitor{writer}, value);
}

std::string rowsJson(const std::vector<SqlRow>& rows) {
  rapidjson::StringBuffer text;
  Writer writer(text);
  writer.StartArray();
  for (const SqlRow& row : rows) {
    writer.StartObject();
    for (const auto& [column, value] : row) {
      writer.Key(column.data(), static_cast<rapidjson::SizeType>(column.size()));
      writeValue(writer, value);
    }
    writer.EndObject();
  }
  writer.EndArray();
  return {text.GetString(), text.GetSize()};
}

std::string jsonString(std::string_view text) {
  rapidjson::StringBuffer buffer;
  Writer writer(buffer);
  writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
  return {buffer.GetString(), buffer.GetSize()};
}

class SqlService final : public Service {
 public:
  explicit SqlService(std::shared_ptr<SqlDatabases> databases) : databases_(std::move(databases)) {}

  std::string_view name() const noexcept override { return "sql"; }

  CommandReply invoke(const CommandRequest& request) noexcept override {
    try {
      return dispatch(request.command, request.args);
    } catch (const std::exception& error) {
      return CommandReply::error(std::string("sql ") + request.command +
                                 " failed: " + error.what());
    }
  }

 private:
  CommandReply dispatch(std::string_view command, const rapidjson::Value& args) {
    if (command == "close") return close(args);
    auto db = stringArgument(args, "db");
    if (!db.ok()) return CommandReply::error(db.error());
    if (command == "load") {
      auto loaded = databases_->load(db.value());
      return loaded.ok() ? CommandReply::json(jsonString(loaded.value()))
                         : CommandReply::error(loaded.error());
    }
    if (command != "execute" && command != "select") {
      return CommandReply::error("unknown sql command \"" + std::string(command) + "\"");
    }
    auto query = stringArgument(args, "query");
    if (!query.ok()) return CommandReply::error(query.error());
    auto values = valuesArgument(args);
    if (!values.ok()) return CommandReply::error(values.error());
    if (command == "execute") {
      auto done = databases_->execute(db.value(), query.value(), values.value());
      if (!done.ok()) return CommandReply::error(done.error());
      return CommandReply::json("[" + std::to_string(done.value().rowsAffected) + "," +
                                std::to_string(done.value().lastInsertId) + "]");
    }
    auto rows = databases_->select(db.value(), query.value(), values.value());
    return rows.ok() ? CommandReply::json(rowsJson(rows.value()))
                     : CommandReply::error(rows.error());
  }

  CommandReply close(const rapidjson::Value& args) {
    std::optional<std::string_view> db;
    if (args.IsObject() && args.HasMember("db") && !args["db"].IsNull()) {
      auto named = stringArgument(args, "db");
      if (!named.ok()) return CommandReply::error(named.error());
      db = named.value();
    }
    auto closed = databases_->close(db);
    return closed.ok() ? CommandReply::json("true") : CommandReply::error(closed.error());
  }

  std::shared_ptr<SqlDatabases> databases_;
};

}  // namespace

std::unique_ptr<Service> makeSqlService(std::shared_ptr<SqlDatabases> databases) {
  return std::make_unique<SqlService>(std::move(databases));
}

}  // namespace ozlyn::host
