// The result panel of the final battle. It names the winner (first slot) and the loser with
// their avatars and scores, counts up the match's reward (saved already, with the battle's
// outcome), flies it into the currency header, which counts it up as it lands, then offers the
// multiplier bar: a rewarded video pays factor x reward on top, saved when the video pays.
// Closing it (no thanks, or after the bonus) shows the avatars the win unlocked and the box with
// the home, photo and share buttons. The reward is credited once, the bonus at most once, and
// the closing runs once, whatever is pressed during the fades. Main thread.
#pragma once
#include <string>

#include "core/DynamicLoading.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

class MultipleGemAds;
class UiParticleStream;

class PanelFinalBattleResult : public DynamicLoading {
 public:
  static constexpr const char* kPlacement = "x2_cash";
  static constexpr float kMainHiddenY = -360, kMainClosedY = -365;
  static constexpr float kBoxHiddenY = -320, kBoxShownY = 100;

  // Scene data.
  engine::Ref<engine::ui::RectTransform> background;  // with an image
  engine::Ref<engine::ui::RectTransform> tfMain;      // with a canvas group
  engine::Ref<engine::GameObject> txtComplete;        // with a text
  engine::Ref<engine::GameObject> txtFailed;          // with a text
  engine::Ref<engine::ui::Text> txtResult;
  engine::Ref<engine::ui::Image> imgUserAvatar;
  engine::Ref<engine::ui::Text> txtUserName, txtUserScore;
  engine::Ref<engine::ui::Image> imgBotAvatar;
  engine::Ref<engine::ui::Text> txtBotName, txtBotScore;
  engine::Ref<engine::ui::Text> txtCashReward, txtGemReward;
  engine::Ref<engine::GameObject> btnX2Reward;  // with a canvas group
  engine::Ref<engine::ui::RectTransform> btnTxtNothanks;  // with a text
  engine::Ref<engine::GameObject> vfxCashEx, vfxGemEx;
  engine::Ref<engine::ui::RectTransform> buttonBox;
  engine::Ref<UiParticleStream> vfxFireWork;
  engine::Ref<engine::ui::Canvas> vfxLayer;
  engine::Ref<engine::ui::Image> winner;  // with a canvas group
  engine::Ref<MultipleGemAds> multipleGemAds;
  // The currency picture beside the bonus on the multiplier button.
  engine::Ref<engine::ui::Image> bonusIcon;

  int finalReward = 0;
  bool mWin = false;

  engine::Task<void> Show(bool isWin);
  void X2Reward();
  void Nothank();
  engine::Task<void> NothanksClick();
  void HomeClick();
  void CaptureClick();
  void CaptureAndShare();
  void ChangeLang();

  // The reward of the match: the group's reward on a win; on a loss reward / divisor (0 when the
  // divisor is 0 or negative, logged when negative).
  static int RewardFor(bool isWin, int reward, int divisor);
  // The bonus notice: "YYY" is "Cash" for currency 1 and "Gem" for any other.
  static std::string BonusNotice(int bonus, int currency);

  bool rewardCredited() const { return credited_; }
  bool bonusPaid() const { return bonusPaid_; }
  bool closing() const { return closing_; }

  // The panel's object (inactive) under the game screen.
  static engine::GameObject* Build(engine::GameObject* parent);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static engine::Task<void> ShowRun(engine::Ref<PanelFinalBattleResult> self, bool isWin);
  static engine::Task<void> OpenRun(engine::Ref<PanelFinalBattleResult> self, bool isWin);
  static engine::Task<void> CloseRun(engine::Ref<PanelFinalBattleResult> self);
  void FillSlots(bool isWin);
  // The reward as saved (by the battle, or here when no battle booked it), before it shows.
  void BookReward(bool isWin);
  // The header counts the saved reward up as its coin lands.
  void RunReward();
  void PayBonus(int bonus);
  void ShowNoThanks();
  int currency_ = 1;
  bool credited_ = false;
  bool ran_ = false;
  bool bonusPaid_ = false;
  bool closing_ = false;
  bool opened_ = false;
  int languageListener_ = 0;
};
