/*
 * Turns JSON text and loosely typed JSON values into C++ values, logging what does not fit instead
 * of throwing, except in ParseDoubleOrThrow. The text parsers are strict and report failure as
 * nullopt; the detail readers build on them and leave the caller's value alone when they can't
 * convert. Warnings take their source and field path from a per-thread stack of contexts, which
 * ReadScope pushes and pops. Path segments must be pushed and popped in pairs within the same
 * scope.
 */
#include "engine/json/Json.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/log/Log.h"

namespace engine::json {
namespace {
constexpr int kMaxWarnings = 20;

// One entry of the scope stack; outer is the scope to return to when this one ends.
struct Context {
  std::string source;
  std::vector<std::string> path;
  int warnings = 0;
  Context* outer = nullptr;
};
thread_local Context* tContext = nullptr;

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// from_chars takes no '+'; a second sign after it is still refused.
std::string_view DropPlus(std::string_view s) {
  // "+5" becomes "5", while "+-5" keeps its plus and is then refused by from_chars.
  if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  return s;
}

std::string Shorten(const std::string& text) {
  return text.size() > 40 ? text.substr(0, 40) + "..." : text;
}
}  // namespace

ParseResult Parse(std::string_view text) {
  ParseResult r;
  try {
    r.value = Value::parse(text.begin(), text.end());
  } catch (const Value::exception& e) {
    std::string what = e.what();
    // Drop the library's "[json.exception.parse_error.101] " tag; the rest says where and why.
    if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
      what.erase(0, close + 2);
    r.error = what;
    r.value = Value();
  }
  return r;
}

// The text isn't checked here; broken text shows up in Parse, whose error offsets then include the
// ten characters of the prefix.
std::string WrapValues(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 12);
  out += "{\"values\":";
  out += text;
  out += "}";
  return out;
}

std::optional<double> ParseDouble(std::string_view text) {
  std::string_view s = DropPlus(Trim(text));
  if (s.empty()) return std::nullopt;
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  // Requiring end at the last character refuses "12px". from_chars also reads "inf" and "nan",
  // which the isfinite test turns away.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<float> ParseFloat(std::string_view text) {
  auto d = ParseDouble(text);
  // Checked before the cast, since converting a double beyond float's range is undefined: "1e39"
  // gives nullopt.
  if (!d || std::fabs(*d) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*d);
}

std::optional<int64_t> ParseInt(std::string_view text) {
  std::string_view s = DropPlus(Trim(text));
  if (s.empty()) return std::nullopt;
  int64_t v = 0;
  // Stops at a decimal point or exponent, so "3.0" and "1e3" are refused here; ReadInteger tries
  // those again as doubles.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 10);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

double ParseDoubleOrThrow(std::string_view text) {
  auto v = ParseDouble(text);
  if (!v) throw std::invalid_argument("not a number: \"" + std::string(text) + "\"");
  return *v;
}

std::string FormatNumber(double value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return "0";
  return std::string(buf, end);
}

// ---- read scope and warnings --------------------------------------------------------------
ReadScope::ReadScope(std::string_view source) {
  // A nested scope starts with an empty path and its own count, and hides the outer one until it
  // ends.
  auto* c = new Context;
  c->source = std::string(source);
  c->outer = tContext;
  tContext = c;
}

ReadScope::~ReadScope() {
  // Pops whatever is on top, so scopes must end in reverse order of creation and on the thread
  // that opened them.
  Context* c = tContext;
  // With 25 problems, 20 were logged one by one and this line reports the other 5.
  if (c->warnings > kMaxWarnings)
    Log::Warning(c->source + ": " + std::to_string(c->warnings - kMaxWarnings) + " more problems not shown");
  tContext = c->outer;
  delete c;
}

// Reads the innermost scope's count, including problems past the logging limit, so ask while no
// nested scope is open.
int ReadScope::warnings() const { return tContext ? tContext->warnings : 0; }

namespace detail {
bool InScope() { return tContext != nullptr; }

void Warn(std::string_view message) {
  std::string where = tContext ? tContext->source : std::string("JSON");
  // Counts before testing the limit, so silenced warnings still reach the total. Without a scope
  // there is no limit.
  if (tContext && ++tContext->warnings > kMaxWarnings) return;
  if (tContext && !tContext->path.empty()) {
    where += ": ";
    for (size_t i = 0; i < tContext->path.size(); ++i) {
      const std::string& seg = tContext->path[i];
      // Index segments attach without a dot: "items", "[2]", "name" reads as items[2].name.
      if (i > 0 && seg[0] != '[') where += '.';
      where += seg;
    }
  }
  Log::Warning(where + ": " + std::string(message));
}

void PushPath(std::string_view segment) {
  // Without a scope, pushing and popping both do nothing, so the pairs stay balanced.
  if (tContext) tContext->path.emplace_back(segment);
}
void PushIndex(size_t index) {
  if (!tContext) return;
  std::string seg(1, '[');
  seg += std::to_string(index);
  seg += ']';
  tContext->path.push_back(std::move(seg));
}
void PopPath() {
  if (tContext && !tContext->path.empty()) tContext->path.pop_back();
}

const char* TypeName(const Value& v) {
  switch (v.type()) {
    case Value::value_t::null: return "null";
    case Value::value_t::object: return "an object";
    case Value::value_t::array: return "a list";
    case Value::value_t::string: return "text";
    case Value::value_t::boolean: return "true/false";
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned: return "an integer";
    case Value::value_t::number_float: return "a number";
    default: return "binary data";
  }
}

void ReadText(const Value& v, std::string& out) {
  // The library's is_number_integer is also true for unsigned numbers, hence the extra test: an
  // unsigned value above int64's maximum would come out wrong through int64_t.
  if (v.is_string()) {
    out = v.get_ref<const std::string&>();
  } else if (v.is_number_integer() && !v.is_number_unsigned()) {
    out = std::to_string(v.get<int64_t>());
  } else if (v.is_number_unsigned()) {
    out = std::to_string(v.get<uint64_t>());
  } else if (v.is_number_float()) {
    out = FormatNumber(v.get<double>());
  } else {
    Warn(std::string("expected text, got ") + TypeName(v));
  }
}

void ReadBool(const Value& v, bool& out) {
  if (v.is_boolean()) {
    out = v.get<bool>();
  } else if (v.is_number()) {
    out = v.get<double>() != 0;
  } else if (v.is_string()) {
    std::string s(Trim(v.get_ref<const std::string&>()));
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    // Blank text then leaves out as it was, without a warning.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (s == "true" || s == "1") out = true;
    else if (s == "false" || s == "0") out = false;
    else if (!s.empty()) Warn("expected true/false, got \"" + Shorten(s) + "\"");
  } else {
    Warn(std::string("expected true/false, got ") + TypeName(v));
  }
}

// Returns true only when out was written; lo and hi are inclusive.
bool ReadInteger(const Value& v, int64_t& out, int64_t lo, int64_t hi) {
  std::optional<int64_t> n;
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    // A larger value leaves n empty, and the range check at the end reports it.
    if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) n = static_cast<int64_t>(u);
  } else if (v.is_number_integer()) {
    n = v.get<int64_t>();
  } else if (v.is_number_float() || v.is_string()) {
    std::optional<double> d;
    if (v.is_string()) {
      const auto& s = v.get_ref<const std::string&>();
      if (Trim(s).empty()) return false;  // a blank cell reads as missing
      // Whole numbers are tried first to keep every digit: as a double, "9007199254740993" would
      // end in 2. "1e3" fails here and becomes 1000 through ParseDouble.
      n = ParseInt(s);
      if (!n && !(d = ParseDouble(s))) {
        Warn("expected a whole number, got \"" + Shorten(s) + "\"");
        return false;
      }
    } else {
      d = v.get<double>();
    }
    if (!n) {
      // "3.0" is a whole number written loosely; "3.5" is not one.
      if (*d != std::trunc(*d) || std::fabs(*d) > 9.2e18) {
        Warn("expected a whole number, got " + FormatNumber(*d));
        return false;
      }
      // The 9.2e18 bound lies just below 2^63, so this cast can't overflow.
      n = static_cast<int64_t>(*d);
    }
  } else {
    Warn(std::string("expected a whole number, got ") + TypeName(v));
    return false;
  }
  // For an 8-bit unsigned enum the limits are 0 and 255, so 300 is reported and out stays as it
  // was.
  if (!n || *n < lo || *n > hi) {
    Warn("number " + (n ? std::to_string(*n) : v.dump()) + " is out of range");
    return false;
  }
  out = *n;
  return true;
}

bool ReadUnsigned(const Value& v, uint64_t& out) {
  // Taken directly so that values above int64's maximum survive. Other forms go through
  // ReadInteger, where the lower limit of 0 refuses negatives.
  if (v.is_number_unsigned()) {
    out = v.get<uint64_t>();
    return true;
  }
  int64_t n = 0;
  if (!ReadInteger(v, n, 0, std::numeric_limits<int64_t>::max())) return false;
  out = static_cast<uint64_t>(n);
  return true;
}

void ReadDouble(const Value& v, double& out) {
  if (v.is_number()) {
    out = v.get<double>();
  } else if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    // A blank cell counts as missing: out keeps its value and nothing is logged.
    if (Trim(s).empty()) return;
    if (auto d = ParseDouble(s)) out = *d;
    else Warn("expected a number, got \"" + Shorten(s) + "\"");
  } else {
    Warn(std::string("expected a number, got ") + TypeName(v));
  }
}
}  // namespace detail

}  // namespace engine::json
