// The "sql" bridge service: turns the page's JSON arguments into SqlDatabases calls and the
// results into JSON. No SQL logic of its own.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "host/bridge/command_table.h"
#include "host/bridge/json_args.h"
#include "host/sql/sql.h"
#include "state/json_codec.h"

namespace ozlyn::host {
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Whole numbers bind as integers, as the page wrote them; a whole number too wide for a double
// keeps its digits, so it binds exactly when a 64-bit integer holds it.
SqlValue boundNumber(const JsonValue& value) {
  // Kept digits exist only for a whole number too wide for a double. "9007199254740993" parses
  // exactly into int64; "99999999999999999999" overflows, from_chars reports an error and the
  // value binds as REAL.
  if (const std::string* digits = value.keptNumberText()) {
    std::int64_t whole = 0;
    const char* end = digits->data() + digits->size();
    const auto [stop, status] = std::from_chars(digits->data(), end, whole);
    // stop == end requires the whole text to be consumed; any leftover character sends the value
    // to the double path.
    if (status == std::errc() && stop == end) return whole;
    return value.asNumber();
  }
  const double number = value.asNumber();
  // A double that isExactWholeNumber accepts, e.g. 3.0, binds as integer 3; 3.5 stays REAL.
  if (isExactWholeNumber(number)) return static_cast<std::int64_t>(number);
  return number;
}

SqlValue boundValue(const JsonValue& value) {
  switch (value.kind()) {
    case JsonValue::Kind::Null:
      return nullptr;
    case JsonValue::Kind::Bool:
      // SQLite has no boolean type, so true binds as 1 and false as 0.
      return std::int64_t{value.asBool() ? 1 : 0};
    case JsonValue::Kind::Number:
      return boundNumber(value);
    case JsonValue::Kind::String:
      return value.asString();
    case JsonValue::Kind::Array:
    case JsonValue::Kind::Object:
      break;
  }
  // Arrays and objects fall out of the switch and bind as their JSON text, e.g. [1,2] as the TEXT
  // "[1,2]".
  return toJsonText(value);
}

// A missing "values" member means no bindings at all; anything other than a list is refused.
std::vector<SqlValue> valuesArgument(const JsonValue& args) {
  std::vector<SqlValue> values;
  const JsonValue* list = presentMember(args, "values");
  if (list == nullptr) return values;
  if (!list->isArray()) refuseArgument("values", "must be a list");
  for (const JsonValue& value : list->asArray()) values.push_back(boundValue(value));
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
        // isfinite also fails for NaN, so NaN is written as null too.
        writer.Null();  // JSON has no infinities
      }
    }
    void operator()(const std::string& v) const {
      writer.String(v.data(), static_cast<rapidjson::SizeType>(v.size()));
    }
    void operator()(const SqlBlob& v) const {
      writer.StartArray();
      // Each byte becomes a number from 0 to 255, e.g. the blob {0x01, 0xff} is written as
      // [1,255].
      for (std::uint8_t byte : v) writer.Uint(byte);
      writer.EndArray();
    }
  };
  std::visit(Visitor{writer}, value);
}

// Rows become objects whose keys follow column order; two columns with the same name are both
// written as keys of one object.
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

// A statement SQLite refused or failed is the database's answer, not a fault of the bridge.
template <class T>
CommandReply failure(const SqlResult<T>& result) {
  // The SQLite or policy error goes back to the page as an error reply carrying the error from
  // SqlDatabases.
  return CommandReply::error(result.error());
}

class SqlService final : public Service {
 public:
  // handlerOf binds the handlers to this object; commands_ is a member, so the table never
  // outlives the handlers' target.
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
    // Replies with the identifier as a JSON string, e.g. "sqlite:ozlyn.db".
    auto loaded = databases_->load(requireString(request.args, "db"));
    return loaded.ok() ? CommandReply::json(jsonString(loaded.value())) : failure(loaded);
  }

  CommandReply execute(const CommandRequest& request) {
    const auto& args = request.args;
    auto done = databases_->execute(requireString(args, "db"), requireString(args, "query"),
                                    valuesArgument(args));
    if (!done.ok()) return failure(done);
    // Written as a two-element array, e.g. one inserted row with rowid 42 gives [1,42].
    return CommandReply::json("[" + std::to_string(done.value().rowsAffected) + "," +
                              std::to_string(done.value().lastInsertId) + "]");
  }

  CommandReply select(const CommandRequest& request) {
    const auto& args = request.args;
    auto rows = databases_->select(requireString(args, "db"), requireString(args, "query"),
                                   valuesArgument(args));
    return rows.ok() ? CommandReply::json(rowsJson(rows.value())) : failure(rows);
  }

  // Without "db", every database closes.
  CommandReply close(const CommandRequest& request) {
    // The string is owned here, so the string_view handed to close stays valid for the whole call.
    const std::optional<std::string> db = optionalString(request.args, "db");
    auto closed = databases_->close(db ? std::optional<std::string_view>(*db) : std::nullopt);
    return closed.ok() ? CommandReply::json("true") : failure(closed);
  }

  std::shared_ptr<SqlDatabases> databases_;
  CommandTable commands_;
};

}  // namespace

std::unique_ptr<Service> makeSqlService(std::shared_ptr<SqlDatabases> databases) {
  // Rejects a null pointer and host-caller databases, so the page's service can never reach the
  // connections that serve the store.
  if (!databases || databases->caller() != SqlCaller::page) {
    throw std::invalid_argument(
        "the sql service needs databases made for the page's statements (SqlCaller::page)");
  }
  return std::make_unique<SqlService>(std::move(databases));
}

}  // namespace ozlyn::host
