/*
 * Turns each gameplay, shop, ad or settings call into one named event and hands it to whichever
 * services are present. Ordinary events pass through Send, which asks AnalyticsStarted before
 * reaching SendAlways; ad revenue calls SendAlways directly, and the retention, level-pass and
 * ad-reward milestones go to the social SDK before trying the gate. SendText, SendLevel and
 * SendInt fix the type of a single parameter, so the catalogue below is mostly names. The only
 * state is the instance reference and the running "TroasCache" sum in the prefs.
 */
#include "core/LogEvent.h"

#include "core/Configs.h"
#include "core/CoreHooks.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/prefs/Prefs.h"
#include "sdk/Services.h"
#include "sdk/analytics/Analytics.h"

using sdk::AnalyticsEvent;
using sdk::EventParam;

namespace {
// Does not ask the gate, so calling it directly is what lets an event out before analytics has
// started. Without an analytics service the event is dropped silently.
void SendAlways(AnalyticsEvent event) {
  if (auto& a = sdk::Services::Get().analytics) a->LogEvent(event);
}
// The gate is asked anew on every call and its answer is not remembered, so events start to flow
// with the first call after the hook turns true.
void Send(AnalyticsEvent event) {
  if (LogEvent::AnalyticsStarted()) SendAlways(std::move(event));
}
void Send(std::string_view name) { Send(AnalyticsEvent{std::string(name), {}}); }
// Both views are copied into strings here, so the caller's text need only live for the call.
void SendText(std::string_view name, std::string_view param, std::string_view value) {
  Send(AnalyticsEvent{std::string(name), {EventParam{std::string(param), std::string(value)}}});
}
// Callers pass a level index counted from 0: index 0 is sent as 1.0. The cast comes before the
// addition, so the largest int cannot overflow.
void SendLevel(std::string_view name, int level) {
  Send(AnalyticsEvent{std::string(name), {EventParam{"level", static_cast<double>(level) + 1.0}}});
}
// The value goes out as given and stays an integer: level_open_level(5) reports 5, while
// play_new_level(5) reports 6.0.
void SendInt(std::string_view name, std::string_view param, int64_t value) {
  Send(AnalyticsEvent{std::string(name), {EventParam{std::string(param), value}}});
}
// To the social SDK always and to analytics behind the gate, same name, no parameters.
void SendSocialAndGated(const std::string& name) {
  // The two sends are independent: a missing social service does not hold back analytics, and a
  // closed gate does not hold back the social event.
  if (auto& social = sdk::Services::Get().social) social->LogAppEvent(AnalyticsEvent{name, {}});
  Send(name);
}
}  // namespace

// An unset hook counts as not started; testing it first keeps an empty hook from being called.
bool LogEvent::AnalyticsStarted() { return CoreHooks::analyticsStarted && CoreHooks::analyticsStarted(); }

// The first component to wake becomes the instance; another one waking while it is set changes
// nothing.
void LogEvent::Awake() {
  if (!instance) instance = this;
}

// Nothing is awaited inside, so the task can finish before Initialize has called back. Awaiting it
// does not mean the social SDK is ready.
engine::Task<void> LogEvent::InitFB() {
  auto social = sdk::Services::Get().social;
  if (!social) {
    engine::Log::Warning("LogEvent: no social SDK; app events are not sent");
    co_return;
  }
  // An SDK that is already up is not initialized again; only the activation is reported.
  if (social->IsInitialized()) {
    social->ActivateApp();
  } else {
    // The callback may run late. A weak pointer lets it do nothing once the service is gone, where
    // a strong one could keep the service alive through its own callback.
    std::weak_ptr<sdk::SocialEvents> weak = social;
    social->Initialize([weak] {
      if (auto s = weak.lock()) s->ActivateApp();
    });
  }
}

void LogEvent::shop_visit() { Send("shop_visit"); }
void LogEvent::shop_get_free_cash() { Send("shop_get_free_cash"); }
void LogEvent::rate_show_do_you_like() { Send("rate_show_do_you_like"); }
void LogEvent::rate_yes_like() { Send("rate_yes_like"); }
void LogEvent::rate_no_like() { Send("rate_no_like"); }
void LogEvent::rate_5star() { Send("rate_5star"); }
void LogEvent::rate_send_feedback() { Send("rate_send_feedback"); }
void LogEvent::setting_sound_off() { Send("setting_sound_off"); }
void LogEvent::setting_vibration_off() { Send("setting_vibration_off"); }
void LogEvent::setting_music_off() { Send("setting_music_off"); }
void LogEvent::setting_send_feedback() { Send("setting_send_feedback"); }
void LogEvent::VoteClick(bool isLike) { Send(isLike ? "vote_like" : "vote_dislike"); }
void LogEvent::VoteClick() { Send("vote_click"); }
void LogEvent::ExitVote() { Send("vote_exit"); }
void LogEvent::x2_cash_collect_like() { Send("x2_cash_collect_like"); }
void LogEvent::collect_like_click_map() { Send("x2_cash_collect_like"); }
void LogEvent::dailytask_popup_open() { Send("dailytask_popup_open"); }
void LogEvent::dailytask_click_icon_task() { Send("dailytask_click_icon_task"); }
void LogEvent::levels_click_icon() { Send("levels_click_icon"); }
void LogEvent::dailyspin_open_popup() { Send("dailyspin_open_popup"); }
void LogEvent::dailyspin_click_spin() { Send("dailyspin_click_spin"); }
void LogEvent::dailyspin_click_get_more_spin() { Send("dailyspin_click_get_more_spin"); }

void LogEvent::play_new_level(int level) { SendLevel("play_new_level", level); }
void LogEvent::play_again(int level) { SendLevel("play_again", level); }
void LogEvent::submit_game(int level) { SendLevel("submit_game", level); }
void LogEvent::win_match(int level) { SendLevel("win_match", level); }
void LogEvent::lose_match(int level) { SendLevel("lose_match", level); }
void LogEvent::x2_cash(int level) { SendLevel("x2_cash", level); }
void LogEvent::share_result(int level) { SendLevel("share_result", level); }
void LogEvent::capture_result(int level) { SendLevel("capture_result", level); }
// SendLevel carries one parameter only, so the shift to a level counted from 1 is repeated here
// and in buy_item_gem. Change all three together, or the same level will be reported under
// different numbers.
void LogEvent::buy_item_cash(int level, std::string_view item) {
  Send(AnalyticsEvent{"buy_item_cash", {{"level", static_cast<double>(level) + 1.0}, {"item", std::string(item)}}});
}
void LogEvent::buy_item_gem(int level, std::string_view item) {
  Send(AnalyticsEvent{"buy_item_gem", {{"level", static_cast<double>(level) + 1.0}, {"item", std::string(item)}}});
}

void LogEvent::normal_buy_item_ad(std::string_view topicValue, std::string_view item) {
  Send(AnalyticsEvent{"normal_buy_item_ad", {{"topic_value", std::string(topicValue)}, {"item", std::string(item)}}});
}
void LogEvent::change_topic(std::string_view topicId) { SendText("change_topic", "topic_id", topicId); }
void LogEvent::shop_buy_cash_pack(std::string_view package) { SendText("shop_buy_cash_pack", "package", package); }
void LogEvent::shop_buy_gem_pack(std::string_view package) { SendText("shop_buy_gem_pack", "package", package); }
void LogEvent::setting_language(std::string_view language) { SendText("setting_language", "language", language); }
void LogEvent::ad_reward_prompt(std::string_view placement) { SendText("ad_reward_prompt", "placement", placement); }
void LogEvent::ad_reward_impression(std::string_view placement) {
  SendText("ad_reward_impression", "placement", placement);
}
void LogEvent::ad_reward_completed(std::string_view placement) {
  SendText("ad_reward_completed", "placement", placement);
}
void LogEvent::ui_button_click(std::string_view button) {
  // Send would drop the event anyway; leaving here also skips building the value and writing the
  // log line.
  if (!AnalyticsStarted()) return;
  // The loop is checked before the scenes are asked for. With no loop or no active scene the value
  // begins with the underscore: button "play" gives "_play", and in a scene named "Map" it gives
  // "Map_play".
  engine::Scene* scene = engine::Loop::Current() ? engine::Scenes().activeScene() : nullptr;
  std::string value = (scene ? scene->name() : std::string()) + "_" + std::string(button);
  engine::Log::Info(value);
  SendText("ui_button_click", "ui_button_click", value);
}
void LogEvent::start_funtion(std::string_view name) { SendText("start_funtion", "start_funtion", name); }
void LogEvent::complete_funtion(std::string_view name) { SendText("complete_funtion", "complete_funtion", name); }
// What analytics receives is the string, spelled differently from the method; renaming the method
// leaves the reports unchanged, editing the string does not.
void LogEvent::start_change_cene(std::string_view scene) { SendText("start_change_scene", "scene", scene); }
void LogEvent::complete_change_cene(std::string_view scene) { SendText("complete_change_scene", "scene", scene); }
void LogEvent::Init_Error(std::string_view text) { SendText("Init_Error", "Init_Error", text); }

void LogEvent::dailytask_generate_new_tasks(int64_t day) { SendInt("dailytask_generate_new_tasks", "day", day); }
void LogEvent::dailytask_claim_task(int64_t day) { SendInt("dailytask_claim_task", "day", day); }
void LogEvent::dailytask_claim_secret_gift(int64_t day) { SendInt("dailytask_claim_secret_gift", "day", day); }
void LogEvent::dailytask_unlocked_secret_gift(int64_t day) { SendInt("dailytask_unlocked_secret_gift", "day", day); }
void LogEvent::dailytask_skip_task(int64_t day) { SendInt("dailytask_skip_task", "day", day); }
// Not routed through SendLevel: its shift would add one a second time.
void LogEvent::level_open_level(int64_t level) { SendInt("level_open_level", "level", level); }

// The day becomes part of the event's name and is not a parameter, so each day is an event of its
// own.
void LogEvent::day_retention(float day) {
  std::string name = "d";
  name += engine::json::FormatNumber(day);
  name += "_retention";
  SendSocialAndGated(name);
}
// The level is used without a shift. It is formatted once so that the log and the event name
// agree, and the log line is written even while the gate is closed.
void LogEvent::pass_lv(float level) {
  std::string n = engine::json::FormatNumber(level);
  engine::Log::Info("pass level " + n);
  SendSocialAndGated("pass_lv" + n);
}
// The argument is the whole event name, so the caller decides what both services record.
void LogEvent::d0_ad_reward_Ximps(std::string_view name) { SendSocialAndGated(std::string(name)); }

void LogEvent::log_ad_impression(std::string_view adPlatform, std::string_view adSource, std::string_view adUnitName,
                                 std::string_view adFormat, std::string_view currency, double value) {
  // The value stays a number while the other five parameters go as text. The social SDK is not
  // told of single impressions.
  SendAlways(AnalyticsEvent{"ad_impression",
                            {{"ad_platform", std::string(adPlatform)},
                             {"ad_source", std::string(adSource)},
                             {"ad_unit_name", std::string(adUnitName)},
                             {"ad_format", std::string(adFormat)},
                             {"currency", std::string(currency)},
                             {"value", value}}});
}

// Small revenues are gathered until their sum is worth one report; a missing entry counts as 0.
// Were the limit 0.01, a stored 0.006 plus 0.003 would be kept as 0.009, and a further 0.002 would
// report about 0.011. The whole sum is reported, so nothing above the limit is carried over.
void LogEvent::LogTroasCache(double revenue) {
  auto& prefs = engine::Prefs::Get();
  float sum = prefs.GetFloat("TroasCache", 0.0f) + static_cast<float>(revenue);
  if (sum >= Configs::value_exceeds) {
    // Reported before the store is cleared: an interruption between the two leaves the sum to be
    // counted again, not lost.
    LogTroasFirebaseAdRevenueEvent(sum);
    prefs.SetFloat("TroasCache", 0.0f);
  } else {
    prefs.SetFloat("TroasCache", sum);
  }
}

// The currency is fixed and nothing is converted, so the sum must already be in US dollars. The
// social SDK gets the amount as a separate argument, analytics as the "value" parameter.
void LogEvent::LogTroasFirebaseAdRevenueEvent(double sum) {
  if (auto& social = sdk::Services::Get().social)
    social->LogAppEvent(AnalyticsEvent{"fb_mobile_purchase", {{"currency", std::string("USD")}}}, sum);
  SendAlways(AnalyticsEvent{"Impression_Ads_Revenue", {{"currency", std::string("USD")}, {"value", sum}}});
}
