/*
 * Serves configuration values as text from three layers: activated remote values, then defaults,
 * then an empty static value. Fetch reads the source and ParseValues flattens it to strings, but
 * the result waits in fetched_ and GetValue does not see it until Activate copies it to active_
 * and saves it. The constructor reloads that saved copy, so earlier activated values are available
 * before any fetch. Completions are posted to the main thread.
 */
#include "sdk/remote_config/DesktopRemoteConfig.h"

#include <algorithm>
#include <cctype>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/net/Http.h"
#include "engine/task/Task.h"

namespace sdk {
namespace Log = engine::Log;

// Text that does not parse as a number, including the empty static value, gives 0.
double ConfigValue::Number() const {
  auto v = engine::json::ParseDouble(text);
  return v ? *v : 0.0;
}

// Whitespace is dropped everywhere and case is ignored, so " Yes " is true. Unrecognised text,
// including empty text, is false.
bool ConfigValue::Boolean() const {
  std::string t;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) t += char(std::tolower(static_cast<unsigned char>(c)));
  return t == "true" || t == "1" || t == "yes" || t == "y" || t == "on";
}

std::string DefaultText(const RemoteConfig::DefaultValue& value) {
  struct V {
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(int64_t n) const { return std::to_string(n); }
    std::string operator()(double d) const { return engine::json::FormatNumber(d); }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
  };
  return std::visit(V{}, value);
}

DesktopRemoteConfig::DesktopRemoteConfig(DesktopContext ctx, std::string source, int fetchTimeoutMs)
    : ctx_(std::move(ctx)), source_(std::move(source)), timeoutMs_(fetchTimeoutMs) {
  nlohmann::json saved = ReadSettingsFile(ctx_.dataDir, kActiveFile);
  // Entries that are not strings are skipped, as Activate saves only strings.
  for (auto it = saved.begin(); it != saved.end(); ++it)
    if (it->is_string()) active_[it.key()] = it->get<std::string>();
}

void DesktopRemoteConfig::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  PostToMain([done = std::move(done)] {
    if (done) done(DependencyStatus::Available);
  });
}

void DesktopRemoteConfig::SetDefaults(std::map<std::string, DefaultValue> defaults, std::function<void(bool)> done) {
  // A new set replaces the old one entirely; keys absent from it lose their default.
  defaults_.clear();
  for (auto& [k, v] : defaults) defaults_[k] = DefaultText(v);
  PostToMain([done = std::move(done)] {
    if (done) done(true);
  });
}

std::optional<std::map<std::string, std::string>> DesktopRemoteConfig::ParseValues(const std::string& text,
                                                                                  const std::string& source) {
  auto parsed = engine::json::Parse(text);
  if (!parsed.ok() || !parsed.value.is_object()) {
    Log::Warning("Remote config " + source + ": the answer is not a JSON object of keys" +
                 (parsed.ok() ? "" : " (" + parsed.error + ")"));
    return std::nullopt;
  }
  std::map<std::string, std::string> out;
  for (auto it = parsed.value.begin(); it != parsed.value.end(); ++it) {
    const auto& v = it.value();
    // Integers are tested before general numbers because is_number also accepts them. For example
    // {"a":1,"b":true,"c":null} becomes a = "1" and b = "true", with no entry for c.
    if (v.is_string()) out[it.key()] = v.get<std::string>();
    else if (v.is_boolean()) out[it.key()] = v.get<bool>() ? "true" : "false";
    else if (v.is_number_integer()) out[it.key()] = std::to_string(v.get<int64_t>());
    else if (v.is_number()) out[it.key()] = engine::json::FormatNumber(v.get<double>());
    else if (v.is_null()) continue;  // a null is no value
    else out[it.key()] = v.dump();
  }
  return out;
}

void DesktopRemoteConfig::Fetch(int64_t cacheSeconds, std::function<void(bool)> done) {
  int64_t now = engine::Clock::UnixNow();
  // With cacheSeconds 3600 and a success at time 1000, a call at 4599 reuses the values and one at
  // 4600 fetches again. Zero or less always fetches. Reuse leaves the last fetch status unchanged.
  if (cacheSeconds > 0 && lastFetchTime_ >= 0 && now - lastFetchTime_ < cacheSeconds && fetched_) {
    PostToMain([done = std::move(done)] {
      if (done) done(true);
    });
    return;
  }
  lastFetch_ = FetchStatus::Pending;
  if (source_.empty()) {
    Log::Info("Remote config: no source given, fetch fails as offline");
    FetchDone(std::nullopt, std::move(done));
    return;
  }
  bool http = source_.rfind("http://", 0) == 0 || source_.rfind("https://", 0) == 0;
  if (!http) {
    // The read finishes before Fetch returns; only the call to done is deferred.
    BoundedRead read = ReadAtMost(source_, kMaxSourceBytes, timeoutMs_);
    // Only a successful read returns from the switch; the other outcomes log and fall to the
    // shared failure below.
    switch (read.outcome) {
      case BoundedRead::Outcome::Ok: FetchDone(ParseValues(read.bytes, source_), std::move(done)); return;
      case BoundedRead::Outcome::Unreadable: Log::Warning("Remote config: cannot read " + source_ + " (" + read.error + ")"); break;
      case BoundedRead::Outcome::TooLarge: LogRefused(source_); break;
      case BoundedRead::Outcome::TimedOut:
        Log::Warning("Remote config " + source_ + ": refused, it did not end within " + std::to_string(timeoutMs_) +
                     " ms; the fetch fails as offline");
        break;
    }
    FetchDone(std::nullopt, std::move(done));
    return;
  }
  std::weak_ptr<DesktopRemoteConfig> weak = weak_from_this();
  // The lambda captures nothing and takes its data as parameters, which are copied into the
  // coroutine frame. Captures would live in the lambda object, which is gone once Fetch returns
  // while the request is still waiting.
  auto run = [](std::weak_ptr<DesktopRemoteConfig> weak, std::string url, int timeoutMs,
                std::function<void(bool)> done) -> engine::Task<void> {
    engine::HttpResponse r = co_await engine::HttpGet(url, timeoutMs, {}, kMaxSourceBytes);
    // The object may have been destroyed during the wait; the result is then dropped and done is
    // not called.
    auto self = weak.lock();
    if (!self) co_return;
    if (r.tooLarge) {
      LogRefused(url);
      self->FetchDone(std::nullopt, std::move(done));
      co_return;
    }
    if (!r.ok()) {
      // A status of 0 means there is no HTTP code to show, so the time-out or the error text is
      // logged instead.
      Log::Warning("Remote config " + url + ": " +
                   (r.status ? "HTTP " + std::to_string(r.status) : (r.timedOut ? "timed out" : r.error)));
      self->FetchDone(std::nullopt, std::move(done));
      co_return;
    }
    self->FetchDone(ParseValues(r.body, url), std::move(done));
  };
  engine::Forget(run(weak, source_, timeoutMs_, std::move(done)), "remote config fetch");
}

void DesktopRemoteConfig::LogRefused(const std::string& source) {
  // The shift turns bytes into whole megabytes: 1048576 gives 1.
  Log::Warning("Remote config " + source + ": refused, it is larger than " + std::to_string(kMaxSourceBytes >> 20) +
               " MB; the fetch fails as offline");
}

void DesktopRemoteConfig::FetchDone(std::optional<std::map<std::string, std::string>> values,
                                    std::function<void(bool)> done) {
  bool ok = values.has_value();
  // A failure keeps the previously fetched values and their time, so they can still be activated
  // or reused from the cache.
  if (ok) {
    fetched_ = std::move(values);
    lastFetchTime_ = engine::Clock::UnixNow();
  }
  lastFetch_ = ok ? FetchStatus::Success : FetchStatus::Failure;
  PostToMain([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void DesktopRemoteConfig::Activate(std::function<void(bool)> done) {
  // False when nothing was fetched or the values equal the active ones, and then no file is
  // written. A second Activate without a new fetch therefore reports false.
  bool changed = fetched_ && *fetched_ != active_;
  if (changed) {
    // The whole map is replaced, so a key missing from the new values falls back to its default.
    active_ = *fetched_;
    nlohmann::json saved = nlohmann::json::object();
    for (auto& [k, v] : active_) saved[k] = v;
    WriteJsonFile(ctx_.dataDir + "/" + kActiveFile, saved);
  }
  PostToMain([done = std::move(done), changed] {
    if (done) done(changed);
  });
}

ConfigValue DesktopRemoteConfig::GetValue(const std::string& key) const {
  // Presence decides, not content: an empty remote text still hides the default.
  if (auto it = active_.find(key); it != active_.end()) return {ValueSource::Remote, it->second};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {ValueSource::Default, it->second};
  return {ValueSource::Static, ""};
}

}  // namespace sdk
