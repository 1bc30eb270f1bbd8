// JSON on nlohmann-json, made tolerant for content and saved data: records declared with
// BQ_JSON_FIELDS read missing fields as empty, ignore unknown keys, accept numbers written as
// text (and text fields written as numbers), and never throw on a wrong type: they log it with
// the file and field path and keep the default. Numbers parse with "." whatever the locale.
// Pure functions; the log context is per thread, so readers may run on workers.
#pragma once
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::json {

using Value = nlohmann::json;

struct ParseResult {
  Value value;
  std::string error;  // empty when the text parsed
  bool ok() const { return error.empty(); }
};
// Parses text; a syntax error comes back in error (with its byte offset), never as an exception.
ParseResult Parse(std::string_view text);

// The wrapping for files that hold a bare array: {"values": + text + }.
std::string WrapValues(std::string_view text);

// Text numbers, "." as the decimal point whatever the process locale. Surrounding blanks and
// a leading '+' are accepted; anything else after the number, or an infinite value, is not.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<int64_t> ParseInt(std::string_view text);
// The same, throwing std::invalid_argument that names the text; for callers that must stop.
double ParseDoubleOrThrow(std::string_view text);
// Shortest text that reads back as the same number, with "." ("120", "1.5").
std::string FormatNumber(double value);

// ---- tolerant readers -------------------------------------------------------------------
// Names the source (a file name) in warnings of reads on this thread while alive; warnings
// past the first 20 are counted and summed up at the end instead of flooding the log.
class ReadScope {
 public:
  explicit ReadScope(std::string_view source);
  ~ReadScope();
  ReadScope(const ReadScope&) = delete;
  ReadScope& operator=(const ReadScope&) = delete;
  int warnings() const;
};

namespace detail {
void Warn(std::string_view message);  // "<source>: <path>: message"
bool InScope();
void PushPath(std::string_view segment);
void PushIndex(size_t index);
void PopPath();
struct PathGuard {
  explicit PathGuard(std::string_view key) { PushPath(key); }
  explicit PathGuard(size_t index) { PushIndex(index); }
  ~PathGuard() { PopPath(); }
};
const char* TypeName(const Value& v);

void ReadText(const Value& v, std::string& out);
void ReadBool(const Value& v, bool& out);
bool ReadInteger(const Value& v, int64_t& out, int64_t lo, int64_t hi);
bool ReadUnsigned(const Value& v, uint64_t& out);
void ReadDouble(const Value& v, double& out);

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsMap : std::false_type {};
template <class T, class C, class A> struct IsMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class T, class H, class E, class A> struct IsMap<std::unordered_map<std::string, T, H, E, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
concept Record = requires(const Value& v, T& t) { bq_json_read(v, t); };
}  // namespace detail

// Fills out from v, keeping out's value where v is null or of a type that does not fit.
template <class T>
void ReadValue(const Value& v, T& out) {
  using namespace detail;
  if constexpr (std::is_same_v<T, Value>) {
    out = v;
  } else if constexpr (IsOptional<T>::value) {
    if (v.is_null()) return;
    typename T::value_type inner{};
    ReadValue(v, inner);
    out = std::move(inner);
  } else if (v.is_null()) {
    return;  // null reads as missing
  } else if constexpr (std::is_same_v<T, std::string>) {
    ReadText(v, out);
  } else if constexpr (std::is_same_v<T, bool>) {
    ReadBool(v, out);
  } else if constexpr (std::is_enum_v<T>) {
    int64_t n = 0;
    using U = std::underlying_type_t<T>;
    if (ReadInteger(v, n, std::numeric_limits<U>::min(), std::numeric_limits<U>::max())) out = static_cast<T>(n);
  } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>) {
    uint64_t n = 0;
    if (ReadUnsigned(v, n)) {
      if (n <= std::numeric_limits<T>::max()) out = static_cast<T>(n);
      else Warn("number " + std::to_string(n) + " is out of range");
    }
  } else if constexpr (std::is_integral_v<T>) {
    int64_t n = 0;
    if (ReadInteger(v, n, std::numeric_limits<T>::min(), std::numeric_limits<T>::max())) out = static_cast<T>(n);
  } else if constexpr (std::is_floating_point_v<T>) {
    double d = out;
    ReadDouble(v, d);
    out = static_cast<T>(d);
  } else if constexpr (IsVector<T>::value) {
    if (!v.is_array()) {
      Warn(std::string("expected a list, got ") + TypeName(v));
      return;
    }
    out.clear();
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      PathGuard g(i);
      typename T::value_type item{};
      ReadValue(v[i], item);
      out.push_back(std::move(item));
    }
  } else if constexpr (IsMap<T>::value) {
    if (!v.is_object()) {
      Warn(std::string("expected an object, got ") + TypeName(v));
      return;
    }
    out.clear();
    for (auto it = v.begin(); it != v.end(); ++it) {
      PathGuard g(it.key());
      typename T::mapped_type item{};
      ReadValue(it.value(), item);
      out.emplace(it.key(), std::move(item));
    }
  } else if constexpr (Record<T>) {
    if (!v.is_object()) {
      Warn(std::string("expected an object, got ") + TypeName(v));
      return;
    }
    bq_json_read(v, out);
  } else {
    static_assert(sizeof(T) == 0, "no tolerant JSON reader for this type: declare it with BQ_JSON_FIELDS");
  }
}

namespace detail {
// nlohmann's get<T>() enters here; give it a scope so its warnings carry field paths.
template <class T>
void ReadRoot(const Value& v, T& out) {
  if (InScope()) return ReadValue(v, out);
  ReadScope scope("JSON");
  ReadValue(v, out);
}
}  // namespace detail

// Reads obj[key] into out when present; for hand-written readers of records.
template <class T>
void ReadField(const Value& obj, std::string_view key, T& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  detail::PathGuard g(key);
  ReadValue(*it, out);
}

// Plain value -> JSON, through the to_json of records declared with BQ_JSON_FIELDS.
template <class T>
Value ToValue(const T& v) {
  using namespace detail;
  if constexpr (IsOptional<T>::value) {
    return v ? ToValue(*v) : Value();
  } else if constexpr (IsVector<T>::value) {
    Value a = Value::array();
    for (const auto& item : v) a.push_back(ToValue(item));
    return a;
  } else if constexpr (IsMap<T>::value) {
    Value o = Value::object();
    for (const auto& [k, item] : v) o[k] = ToValue(item);
    return o;
  } else {
    return Value(v);
  }
}

// Text -> record. A text that does not parse, or whose top is not an object, logs and gives
// nullopt; anything inside is read tolerantly. source names the text in log lines. When
// given, *wrongTypes counts the fields of a type that did not fit (each logged).
template <class T>
std::optional<T> FromText(std::string_view text, std::string_view source, int* wrongTypes = nullptr) {
  ReadScope scope(source);
  ParseResult parsed = Parse(text);
  if (!parsed.ok()) {
    detail::Warn("not JSON: " + parsed.error);
    return std::nullopt;
  }
  if (!parsed.value.is_object()) {
    detail::Warn(std::string("expected an object at the top, got ") + detail::TypeName(parsed.value));
    return std::nullopt;
  }
  T out{};
  ReadValue(parsed.value, out);
  if (wrongTypes) *wrongTypes = scope.warnings();
  return out;
}
// FromText of WrapValues(text), for files that hold a bare array.
template <class T>
std::optional<T> FromWrappedText(std::string_view text, std::string_view source, int* wrongTypes = nullptr) {
  return FromText<T>(WrapValues(text), source, wrongTypes);
}
template <class T>
std::string ToText(const T& v, int indent = -1) {
  return ToValue(v).dump(indent);
}

}  // namespace engine::json

#define BQ_JSON_DETAIL_READ(field) ::engine::json::ReadField(bq_j, #field, bq_v.field);
#define BQ_JSON_DETAIL_WRITE(field) bq_j[#field] = ::engine::json::ToValue(bq_v.field);

// Declares a record's JSON fields once, by name, at namespace scope next to the record:
//   struct RyStyle { std::string id; RyLanguage name; };
//   BQ_JSON_FIELDS(RyStyle, id, name)
// Up to 63 fields. Generates a tolerant reader (also used by nlohmann's get<T>()) and to_json.
#define BQ_JSON_FIELDS(Type, ...)                                                                    \
  [[maybe_unused]] inline void bq_json_read(const ::nlohmann::json& bq_j, Type& bq_v) {              \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(BQ_JSON_DETAIL_READ, __VA_ARGS__))                     \
  }                                                                                                  \
  [[maybe_unused]] inline void from_json(const ::nlohmann::json& bq_j, Type& bq_v) {                 \
    ::engine::json::detail::ReadRoot(bq_j, bq_v);                                                    \
  }                                                                                                  \
  [[maybe_unused]] inline void to_json(::nlohmann::json& bq_j, const Type& bq_v) {                   \
    bq_j = ::nlohmann::json::object();                                                               \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(BQ_JSON_DETAIL_WRITE, __VA_ARGS__))                    \
  }
