// The battle intro over the map: Play in a city popup opens it. It searches an opponent (a short
// slideshow of avatars that settles on one, then a first name), deals the city's topics onto the
// cards, runs a highlight over the unlocked cards that settles on one, lets a rewarded video swap
// the chosen topic for another unlocked one, and Start stores the topic and loads "Game" behind
// the clouds. A city that offers no unlocked topic (or whose cards cannot be dealt) closes the
// intro before the map is removed, so the map stays usable. The search and the roulette are a
// routine of the panel: switching it off stops them. Main thread.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/DynamicLoading.h"
#include "core/FactorTypesController.h"
#include "core/PopUpAnimation.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

class UiBurst;

enum class BattleTopicSTT { LOCK = 0, WATCHAD = 1, NORMAL = 2, SELECTED = 3, COMMINGSOON = 4 };

// One topic card.
class TopicBattleItem : public DynamicLoading {
 public:
  static constexpr float kBurstScale = 1.75f;
  static constexpr float kBurstSeconds = 0.75f;
  static constexpr float kToolTipSeconds = 0.25f;

  engine::Ref<engine::GameObject> frameChoosing;
  std::string id;
  engine::Ref<engine::ui::Image> imgTopic;
  int levelUnlock = 0;
  engine::Ref<engine::ui::Text> txtTopicName;
  engine::Ref<engine::GameObject> btnChange;
  engine::Ref<engine::GameObject> lockTopic;
  engine::Ref<engine::ui::Image> selected;
  engine::Ref<engine::ui::RectTransform> toolTip;
  engine::Ref<engine::ui::Text> txtToolTips;
  engine::Ref<engine::GameObject> commingSoon;
  engine::Ref<engine::GameObject> icnVip;
  bool isShowToolTip = false;
  BattleTopicSTT status = BattleTopicSTT::LOCK;
  std::string topicEnglishName;

  // Id, badge, unlock level, names; then the picture (awaited).
  engine::Task<void> InitTopicItem(Factor factor);
  void SetSelect();
  void SetUnSelect();
  void SetUnLock();
  void SetLock();
  void SetCommingSoon();
  void ShowButtonChange();
  void HideButtonChange();
  // The burst and its sound; finish (when given) runs once the burst has faded.
  void SetFinalResult(std::function<void()> finish = {});
  void ShowToolTip();
  void HideToolTip();
  void ChangeClick();
  // The card's tap area.
  void AllClick();
  // Back to a dealt-nothing card: locked, empty, no frame, burst, tooltip or button (a new showing).
  void ResetCard();
  // The name the card shows.
  std::string ShownName() const;

 protected:
  void Update() override;

 private:
  std::optional<engine::CancellationSource> pictureLoad_;
  bool hidingToolTip_ = false;
};

// The change-topic popup: a rewarded video makes the offered card the chosen one.
class PanelChangeTopic : public PopUpAnimation {
 public:
  static constexpr const char* kPlacement = "change_topic";

  engine::Ref<engine::ui::RectTransform> tfMain;
  engine::Ref<engine::ui::Text> txtNotice;
  engine::Ref<engine::ui::Image> imgTopic;
  engine::Ref<TopicBattleItem> currentTopic;
  engine::Ref<engine::GameObject> btnWatchAds;

  void Show(TopicBattleItem* card);
  void WatchAdClick();
  void Close();
  void ApplyChange();
};

class UIBattleModel : public DynamicLoading {
 public:
  static inline engine::Ref<UIBattleModel> instance;
  static constexpr int kMaxCards = 12;
  static constexpr float kOpenSeconds = 0.75f;
  static constexpr float kSearchY = -190, kRouletteY = 206;
  static constexpr int kStepMs = 100;
  static constexpr int kSearchStepsMin = 15, kSearchStepsMax = 19;
  // The topic the tutorial's roulette stops on.
  static constexpr const char* kTutorialTopic = "5";

  engine::Ref<engine::ui::CanvasGroup> newMatchCanvasGroup;
  engine::Ref<engine::GameObject> topicBox;
  engine::Ref<engine::ui::RectTransform> tfMain;
  std::vector<std::string> rivalAvatars;  // registry names, decoded as the search shows them
  std::vector<engine::Ref<TopicBattleItem>> topicBattleItem;
  engine::Ref<engine::ui::Text> txtLevelName;
  engine::Ref<engine::ui::Image> vs;
  engine::Ref<engine::ui::Image> imgUserAvatar, imgRivalAvatar;
  engine::Ref<engine::ui::Text> txtUserName, txtRivalName;
  engine::Ref<engine::GameObject> btnStart;
  engine::Ref<TopicBattleItem> finalTopicSelect;
  int topicUnlock = 0;
  engine::Ref<PanelChangeTopic> panelChangeTopic;
  int orderNumber = 0;
  std::vector<std::string> topics;
  FactorSelection factorsRandom;
  engine::Ref<UiBurst> vfxFoundOpponents;
  bool finishRoll = false;
  // Scene data: the panel's and the topic box's canvas groups, the search's caption, and the
  // idle animation switched on once the panel has faded in.
  engine::Ref<engine::ui::CanvasGroup> canvasGroup, topicBoxGroup;
  engine::Ref<engine::ui::Text> txtSearch;
  engine::Ref<engine::Component> animator;

  engine::Task<void> ShowBattle();
  // Title, avatar and cards; false (logged) when the city offers no unlocked topic.
  engine::Task<bool> InitTopic();
  engine::Task<void> RunSelectTopic();
  void ShowFinalResult(int result);
  void StartClick();

  // The roulette's stop: a random unlocked card, or in the tutorial the card of topic "5"
  // (card 0 when no card has it or it is locked).
  int ChooseResult() const;
  // The cards the highlight visits, in order: three laps over the unlocked cards, then up to
  // the result.
  static std::vector<int> RouletteSteps(int topicUnlock, int result);
  // Between Play and the end of the showing (or its failure).
  bool showing() const { return showing_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static engine::Task<void> ShowBattleRun(engine::Ref<UIBattleModel> self);
  static engine::Task<bool> InitTopicRun(engine::Ref<UIBattleModel> self);
  void ResetShowing();
  void Close(const std::string& why);
  bool showing_ = false;
  bool starting_ = false;
};
