// The "sql" bridge service: turns the page's JSON arguments into SqlDatabases calls and the
// results into JSON. No SQL logic of its own.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <stdexcept>

#include "host/bridge/command_table.h"
#include "host/bridge/json_args.h"
#include "host/sql/sql.h"

namespace ozlyn::host {
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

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

std::vector<SqlValue> valuesArgument(const rapidjson::Value& args) {
  std::vector<SqlValue> values;
  const rapidjson::Value* list = presentMember(args, "values");
  if (list == nullptr) return values;
  if (!list->IsArray()) throw ArgumentError("\"values\" must be a list");
  for (const auto& value : list->GetArray()) values.push_back(boundValue(value));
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

class SqlService final : public Service {
 public:
  explicit SqlService(std::shared_ptr<SqlDatabases> databases)
      : databases_(std::move(databases)),
        commands_("sql", {{"load", handlerOf(this, &SqlService::load)},
                          {"execute", handlerOf(this, &SqlService::execute)},
                          {"select", handlerOf(this, &SqlService::select)},
                          {"close", handlerOf(this, &SqlService::close)}}) {}

  std::string_view name() const noexcept override { return "sql"; }

  CommandReply invoke(const CommandRequest& request) noexcept override {
    return commands_.dispatch(request);
  }

 private:
  CommandReply load(const CommandRequest& request) {
    auto loaded = databases_->load(requireString(request.args, "db"));
    return loaded.ok() ? CommandReply::json(jsonString(loaded.value()))
                       : CommandReply::error(loaded.error().what());
  }

  CommandReply execute(const CommandRequest& request) {
    const auto& args = request.args;
    auto done = databases_->execute(requireString(args, "db"), requireString(args, "query"),
                                    valuesArgument(args));
    if (!done.ok()) return CommandReply::error(done.error().what());
    return CommandReply::json("[" + std::to_string(done.value().rowsAffected) + "," +
                              std::to_string(done.value().lastInsertId) + "]");
  }

  CommandReply select(const CommandRequest& request) {
    const auto& args = request.args;
    auto rows = databases_->select(requireString(args, "db"), requireString(args, "query"),
                                   valuesArgument(args));
    return rows.ok() ? CommandReply::json(rowsJson(rows.value()))
                     : CommandReply::error(rows.error().what());
  }

  // Without "db", every database closes.
  CommandReply close(const CommandRequest& request) {
    const std::optional<std::string> db = optionalString(request.args, "db");
    auto closed = databases_->close(db ? std::optional<std::string_view>(*db) : std::nullopt);
    return closed.ok() ? CommandReply::json("true") : CommandReply::error(closed.error().what());
  }

  std::shared_ptr<SqlDatabases> databases_;
  CommandTable commands_;
};

}  // namespace

std::unique_ptr<Service> makeSqlService(std::shared_ptr<SqlDatabases> databases) {
  if (!databases || databases->caller() != SqlCaller::page) {
    throw std::invalid_argument(
        "the sql service needs databases made for the page's statements (SqlCaller::page)");
  }
  return std::make_unique<SqlService>(std::move(databases));
}

}  // namespace ozlyn::host
