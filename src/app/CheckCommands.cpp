/*
 * Lets a script check the running game through coroutines that the script runner calls by command
 * name. The three expect commands follow one path: parse the words, fix a deadline on the game
 * clock, then test once a frame until the condition holds or the deadline passes. Failure leaves
 * as a ScriptError that quotes what was found instead. The dump command does its work in one go,
 * without waiting for a frame.
 */
#include "app/CheckCommands.h"

#include <charconv>
#include <filesystem>
#include <fstream>

#include "app/App.h"
#include "app/ScriptTools.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/prefs/Prefs.h"

namespace bouquet {
using namespace engine;

namespace {
constexpr double kPrefTimeout = 2;
constexpr double kLogTimeout = 10;
constexpr double kTextTimeout = 10;
// These two limits shorten the failure messages only; the search itself is not cut to them.
constexpr size_t kLinesShown = 12;
constexpr size_t kTextsShown = 20;

std::string Seconds(double s) { return json::FormatNumber(s); }

// A float matches its shortest text, or any text that reads as the same float.
bool SameFloat(const std::string& stored, const std::string& wanted) {
  float a = 0, b = 0;
  auto ra = std::from_chars(stored.data(), stored.data() + stored.size(), a);
  auto rb = std::from_chars(wanted.data(), wanted.data() + wanted.size(), b);
  // The wanted text must be used up whole, so "0.10" equals a stored 0.1 while "0.1x" does not. A
  // NaN matches nothing here.
  return ra.ec == std::errc() && rb.ec == std::errc() && rb.ptr == wanted.data() + wanted.size() && a == b;
}

std::string Describe(const std::optional<Prefs::StoredText>& v) {
  if (!v) return "no such key";
  return v->kind + " \"" + v->text + "\"";
}

// Hands back the value it looked up through now, so a failure message shows exactly what the last
// test saw. The words present and absent are tested first and so cannot be asked for as literal
// values.
bool PrefMatches(const std::string& key, const std::string& want, std::optional<Prefs::StoredText>* now) {
  *now = Prefs::Get().GetAsText(key);
  if (want == "present") return now->has_value();
  if (want == "absent") return !now->has_value();
  if (!*now) return false;
  if ((*now)->text == want) return true;
  return (*now)->kind == "float" && SameFloat((*now)->text, want);
}

Task<void> ExpectPref(std::vector<std::string> args) {
  std::optional<double> timeout = args.size() == 3 ? ParseSeconds(args[2]) : std::optional<double>(kPrefTimeout);
  if (args.size() < 2 || args.size() > 3 || !timeout || args[0].empty())
    throw ScriptError("expect-pref takes KEY VALUE|present|absent [TIMEOUT] (quote a VALUE with blanks)");
  const std::string key = args[0], want = args[1];
  double until = GetTime().time + *timeout;
  std::optional<Prefs::StoredText> now;
  // The test comes before the deadline, so a timeout of 0 still gets one look.
  while (!PrefMatches(key, want, &now)) {
    if (GetTime().time >= until) {
      std::string expected = want == "present" || want == "absent" ? "to be " + want : "\"" + want + "\"";
      throw ScriptError("expected saved " + key + " " + expected + " within " + Seconds(*timeout) + " s, the store holds " +
                        Describe(now));
    }
    co_await NextFrame();
  }
}

Task<void> ExpectLog(std::vector<std::string> args) {
  auto parsed = ParseTextAndTimeout(args, kLogTimeout);
  if (!parsed) throw ScriptError("expect-log takes TEXT [TIMEOUT] (TEXT: the rest of the line, or \"quoted\")");
  double until = GetTime().time + parsed->timeout;
  uint64_t cursor = 0;
  while (!LogHistory::FindSince(parsed->text, &cursor)) {
    if (GetTime().time >= until) {
      std::string last;
      for (auto& l : LogHistory::Last(kLinesShown)) last += "\n    " + l;
      throw ScriptError("no log line contains \"" + parsed->text + "\" within " + Seconds(parsed->timeout) +
                        " s; the last lines were:" + last);
    }
    co_await NextFrame();
  }
}

Task<void> ExpectText(std::vector<std::string> args) {
  auto parsed = ParseTextAndTimeout(args, kTextTimeout);
  if (!parsed) throw ScriptError("expect-text takes TEXT [TIMEOUT] (TEXT: the rest of the line, or \"quoted\")");
  double until = GetTime().time + parsed->timeout;
  for (;;) {
    // Gathered afresh each frame, and reused below so the error lists the very texts that were
    // searched.
    auto texts = VisibleTexts();
    for (auto& t : texts)
      if (t.text.find(parsed->text) != std::string::npos) co_return;
    if (GetTime().time >= until) {
      std::string seen;
      for (size_t i = 0; i < texts.size() && i < kTextsShown; ++i) seen += "\n    " + texts[i].path + ": \"" + texts[i].text + "\"";
      // With 25 visible texts, 20 are listed and this adds "... and 5 more".
      if (texts.size() > kTextsShown) seen += "\n    ... and " + std::to_string(texts.size() - kTextsShown) + " more";
      throw ScriptError("no visible text contains \"" + parsed->text + "\" within " + Seconds(parsed->timeout) + " s; " +
                        (texts.empty() ? std::string("no text is visible") : "visible texts:" + seen));
    }
    co_await NextFrame();
  }
}

Task<void> DumpUiTo(std::vector<std::string> args) {
  if (args.size() != 1 || args[0].empty()) throw ScriptError("dump-ui takes a FILE");
  std::filesystem::path file(args[0]);
  std::error_code ec;
  // A bare file name has no parent to create. The error code is not read: a missing directory
  // shows up as a failed write below.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << DumpUi();
  // Closing flushes the buffer, so the check after it also catches a write that fails only at the
  // end.
  out.close();
  if (!out) throw ScriptError("dump-ui: cannot write " + args[0]);
  Log::Info("UI dump written: " + args[0]);
  // Makes this function a coroutine although it never waits; without it no Task would be returned.
  co_return;
}
}  // namespace

void RegisterCheckCommands() {
  RegisterScriptCommand("expect-pref", ExpectPref);
  RegisterScriptCommand("expect-log", ExpectLog);
  RegisterScriptCommand("expect-text", ExpectText);
  RegisterScriptCommand("dump-ui", DumpUiTo);
}

}  // namespace bouquet
