// The final battle on the "Game" scene. The player's model steps aside and a copy of it is
// re-dressed as the opponent's look (the bot) while the countdown runs; the scene darkens, the
// bot comes into view, both looks are scored in two reveal stages, the higher score wins (a tie
// goes to the player), the winner takes the centre, the win chance, the next level, the
// missions and the match's reward are booked in one Prefs batch, and an end scene shows the winner with the task's
// partner models before the result panel opens.
// The favour draw (isUserAbsoluteWin) decides how the bot dresses: when it favours the player,
// slot by slot a weaker item of the same type; otherwise a random look of the task's types.
// ShowFinalBattle runs once per match. A battle that fails part-way is logged and still opens
// the result panel: with its outcome when one was booked, else as a loss that books and pays
// nothing.
// One per scene (the first made). Main thread.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/DynamicLoading.h"
#include "core/RYData.h"
#include "engine/math/Math.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"

class RyFashionModelController;
class UiUserModelInfo;

class EndGameController : public DynamicLoading {
 public:
  static inline engine::Ref<EndGameController> instance;

  // The stage: where the models stand and the timings of the battle.
  static constexpr float kStageX = 0.77f;
  static constexpr float kStageScale = 0.67f, kStageSeconds = 0.35f;
  static constexpr float kMoveMainSeconds = 0.35f;
  static constexpr float kWinnerSeconds = 0.45f, kLoserScaleSeconds = 0.34f;
  static constexpr float kWinnerScale = 1.1f, kLoserScale = 0.85f, kLoserX = 2.5f;
  static constexpr int kPlayerOrder = 3, kBotOrder = 2;
  static constexpr int kWinnerWaitMs = 1250, kWinnerWaitLowMs = 950;
  static constexpr float kEndMoveSeconds = 0.4f, kStageShiftX = 0.72f;
  static constexpr int kPartnerGapMs = 750, kResultAfterMs = 2000;
  static constexpr float kBadPosition = -1000;

  // Scene data.
  engine::Ref<engine::GameObject> modelParentTransform;
  // Makes a partner model under the given parent.
  std::function<engine::GameObject*(engine::GameObject* parent)> modelControllerPrefab;
  // The two models' boxes on the battle's screen layer.
  engine::Ref<UiUserModelInfo> playerInfo;
  engine::Ref<UiUserModelInfo> botInfo;

  // The winner and the partner models of the end scene.
  std::vector<engine::Ref<RyFashionModelController>> ryFashionModelControllers;
  bool isWin = false;
  std::vector<RyType*> filterTypes;
  float playerScore = 0;
  std::vector<std::string> unEquipFashionType;
  // The battle has begun; a second call is ignored.
  bool isSubmit = false;
  // The bot's model once it is made.
  engine::Ref<RyFashionModelController> botModel;
  // The battle failed before a winner was booked: the result panel then books nothing.
  bool noOutcome = false;
  // The match's reward, saved with the outcome (what the balance took of it) and its currency;
  // empty until the outcome is booked. The result panel shows it and only counts it up.
  std::optional<int> bookedReward;
  int bookedCurrency = 1;

  // The whole battle for the player's dressed model (scores set).
  engine::Task<void> ShowFinalBattle(RyFashionModelController* mainModelController);
  // Local x on the stage by the model's role, for the player's model or the bot.
  static float GetModelPosition(const RyFashionModelController& model, bool isMainModel);
  engine::Task<void> MoveMainModel(RyFashionModelController* model);
  engine::Task<void> StartScoringModel(RyFashionModelController* model, bool isPlayer);
  engine::Task<void> InitBotModel(RyTask* task);
  engine::Task<void> ShowEndGame(RyFashionModelController* winner, RyTask* task);
  // Content design pixels (750 x 1334, y down) to stage units; a coordinate that cannot be read
  // counts as -1000 (logged).
  static engine::Vec2 GetPosition(const std::string& x, const std::string& y);
  // A content number, read with "." or "," as the decimal mark.
  static std::optional<float> Decimal(std::string text);
  static engine::Task<void> YieldTask();

  // The favour draw: true favours the player.
  bool isUserAbsoluteWin();
  // The bot's items, from the player's model, the match's topic and task.
  std::vector<RyFashionItem*> GetRandomCostume(bool setUserWin);
  engine::Task<void> BotDressUp(RyFashionModelController* bot, bool setUserWin);

  // The director and the stage's model parent under the scene's world.
  static engine::GameObject* Build(engine::GameObject* parent);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static engine::Task<void> BattleRun(engine::Ref<EndGameController> self, engine::Ref<RyFashionModelController> player);
  static engine::Task<void> Battle(engine::Ref<EndGameController> self, engine::Ref<RyFashionModelController> player);
  static engine::Task<void> ScoringRun(engine::Ref<EndGameController> self, engine::Ref<RyFashionModelController> model,
                                       bool isPlayer);
  static engine::Task<void> EndGameRun(engine::Ref<EndGameController> self, engine::Ref<RyFashionModelController> winner,
                                       RyTask* task);
  static engine::Task<void> PartnersRun(engine::Ref<EndGameController> self, RyTask* task);
  static engine::Task<void> DressRun(engine::Ref<EndGameController> self, engine::Ref<RyFashionModelController> bot,
                                     bool setUserWin);
  // Books the outcome of the shown scores and moves the winner to the centre.
  void BookOutcome(RyFashionModelController* player, RyFashionModelController* bot);
  // A battle that failed: logged, the result panel opens all the same.
  void Fail(const std::string& what);
  UiUserModelInfo* InfoOf(const RyFashionModelController* model) const;
  bool TutorialMatch() const;
  std::vector<RyFashionItem*> CostumeFor(const RyFashionModelController& player, bool setUserWin);

  bool booked_ = false;
  bool resultShown_ = false;
};
