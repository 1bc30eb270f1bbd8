// The analytics event catalogue: one operation per event, building its name and parameters
// and handing them to the analytics service (sdk::Services). Analytics events are dropped,
// not queued, until the analytics service has started (CoreHooks::analyticsStarted); the
// ad-revenue events and the social app events go out regardless. Nothing comes back to the
// caller. The operations keep no state, so they work with or without the component; the
// component marks that analytics is set up (scene loads report only then). Main thread.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Scene.h"
#include "engine/task/Task.h"

class LogEvent : public engine::Component {
 public:
  static inline engine::Ref<LogEvent> instance;

  // Starts the social SDK (or reports app activation at once when it has started).
  static engine::Task<void> InitFB();

  // No parameters.
  static void shop_visit();
  static void shop_get_free_cash();
  static void rate_show_do_you_like();
  static void rate_yes_like();
  static void rate_no_like();
  static void rate_5star();
  static void rate_send_feedback();
  static void setting_sound_off();
  static void setting_vibration_off();
  static void setting_music_off();
  static void setting_send_feedback();
  static void VoteClick(bool isLike);  // "vote_like" / "vote_dislike"
  static void VoteClick();             // "vote_click"
  static void ExitVote();              // "vote_exit"
  static void x2_cash_collect_like();
  static void collect_like_click_map();  // sends "x2_cash_collect_like" too
  static void dailytask_popup_open();
  static void dailytask_click_icon_task();
  static void levels_click_icon();
  static void dailyspin_open_popup();
  static void dailyspin_click_spin();
  static void dailyspin_click_get_more_spin();

  // "level" = level + 1, as a double.
  static void play_new_level(int level);
  static void play_again(int level);
  static void submit_game(int level);
  static void win_match(int level);
  static void lose_match(int level);
  static void x2_cash(int level);
  static void share_result(int level);
  static void capture_result(int level);
  static void buy_item_cash(int level, std::string_view item);
  static void buy_item_gem(int level, std::string_view item);

  // Text parameters.
  static void normal_buy_item_ad(std::string_view topicValue, std::string_view item);
  static void change_topic(std::string_view topicId);
  static void shop_buy_cash_pack(std::string_view package);
  static void shop_buy_gem_pack(std::string_view package);
  static void setting_language(std::string_view language);
  static void ad_reward_prompt(std::string_view placement);
  static void ad_reward_impression(std::string_view placement);
  static void ad_reward_completed(std::string_view placement);
  // Sends the active scene's name + "_" + button.
  static void ui_button_click(std::string_view button);
  static void start_funtion(std::string_view name);
  static void complete_funtion(std::string_view name);
  static void start_change_cene(std::string_view scene);     // "start_change_scene"
  static void complete_change_cene(std::string_view scene);  // "complete_change_scene"
  static void Init_Error(std::string_view text);

  // "day" / "level" as 64-bit integers.
  static void dailytask_generate_new_tasks(int64_t day);
  static void dailytask_claim_task(int64_t day);
  static void dailytask_claim_secret_gift(int64_t day);
  static void dailytask_unlocked_secret_gift(int64_t day);
  static void dailytask_skip_task(int64_t day);
  static void level_open_level(int64_t level);  // the caller passes the level index + 1

  // To the social SDK always, to analytics behind the gate.
  static void day_retention(float day);  // "d1_retention"
  static void pass_lv(float level);      // "pass_lv1"
  static void d0_ad_reward_Ximps(std::string_view name);

  // Ad revenue, never gated.
  static void log_ad_impression(std::string_view adPlatform, std::string_view adSource, std::string_view adUnitName,
                                std::string_view adFormat, std::string_view currency, double value);
  // Adds revenue to the stored "TroasCache"; at Configs::value_exceeds reports the sum and resets it.
  static void LogTroasCache(double revenue);
  static void LogTroasFirebaseAdRevenueEvent(double sum);

  static bool AnalyticsStarted();

 protected:
  void Awake() override;
};
