/*
 * Runs the final battle from the submitted look to the result panel, as a chain of coroutines over
 * one stage. ShowFinalBattle starts BattleRun, which turns a standard exception out of Battle into
 * a call of Fail. Battle copies the player's model as the bot, dresses it during the countdown,
 * reveals both scores, books the outcome and plays the end scene. The order matters: the player's
 * reveal stores the score that the bot's is adjusted to, and BookOutcome reads both scores back
 * from their boxes. The coroutines hold scene objects as Refs and test them again after waits,
 * since the scene may go in between.
 */
#include "battle/EndGameController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "battle/BattleHooks.h"
#include "battle/PanelFinalBattleResult.h"
#include "battle/RivalInfo.h"
#include "battle/UiUserModelInfo.h"
#include "core/Configs.h"
#include "core/Currency.h"
#include "core/LogEvent.h"
#include "core/Look.h"
#include "core/SoundController.h"
#include "core/TGlobal.h"
#include "dressup/BgTopicController.h"
#include "dressup/CenterAlignUIModel.h"
#include "dressup/DressupCommon.h"
#include "dressup/DressupHooks.h"
#include "dressup/RyFashionModelController.h"
#include "dressup/RyFashionType.h"
#include "dressup/TopicController.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Render.h"
#include "engine/tween/Tween.h"
#include "engine/util/KillPoints.h"
#include "engine/util/Random.h"
#include "startup/DailyMissionApi.h"

using namespace engine;
using namespace engine::render;

namespace {
constexpr const char* kFunction = "EndGameController_ShowFinalBattle";

// With set the value replaces the mission's progress, which is how a loss puts the winning streak
// back to 0. Without the mission API the progress is dropped and the booking goes on.
void AdvanceMission(MissionType type, int value, bool set = false) {
  DailyMissionApi* api = DailyMissionApi::instance.get();
  if (!api) return;
  if (set) api->SetMission(type, value);
  else api->UpdateMission(type, value);
}

// Wraps a tween in a task, so that MoveMainModel can return one without being a coroutine itself.
Task<void> AwaitTween(Tween t) { co_await t; }

void SetOrder(RyFashionModelController* model, int order) {
  if (model && model->sortingGroup) model->sortingGroup->sortingOrder = order;
}

// Where one of a task's models stands: its place, its zoom and its drawing order; content that
// cannot be read is logged and drawn at zoom 1, order 0.
struct Placement {
  Vec2 at;
  float zoom = 1;
  int order = 0;
};

Placement PlacementOf(const RyModel& m, const std::string& who) {
  Placement p{EndGameController::GetPosition(m.x, m.y)};
  if (std::optional<float> zoom = EndGameController::Decimal(m.zoom)) p.zoom = *zoom;
  else Log::Error("Battle: " + who + " has the zoom \"" + m.zoom + "\"; drawn at 1");
  if (auto order = json::ParseInt(m.z_index)) p.order = static_cast<int>(*order);
  else Log::Error("Battle: " + who + " has the z_index \"" + m.z_index + "\"; drawn at 0");
  return p;
}
}  // namespace

// The text is taken by value, so swapping the mark leaves the content's own string alone: "0,85"
// is parsed as "0.85".
std::optional<float> EndGameController::Decimal(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  return json::ParseFloat(text);
}

void EndGameController::Awake() {
  // A later controller leaves both the instance and the hook to the first one.
  if (instance) return;
  instance = this;
  DressupHooks::startFinalBattle = [](RyFashionModelController* model) { return instance->ShowFinalBattle(model); };
}

void EndGameController::OnDestroy() {
  if (instance.get() == this) {
    instance.reset();
    // The hook's lambda calls through instance without testing it, so the two must be cleared
    // together. A controller that never became the instance clears neither.
    DressupHooks::startFinalBattle = {};
  }
  DynamicLoading::OnDestroy();
}

// The running match decides; the saved tutorial flag only stands in when there is no match. The
// favour draw and the bot's score both depend on the answer.
bool EndGameController::TutorialMatch() const {
  if (TopicController* match = TopicController::instances.get()) return match->isTutorialMatch;
  return !Configs::IsFinishTut;
}

UiUserModelInfo* EndGameController::InfoOf(const RyFashionModelController* model) const {
  if (!model) return nullptr;
  // Whatever is not the bot counts as the player, so botModel has to be set before the bot's box
  // is looked up here.
  if (botModel.get() == model) return botInfo.get();
  return playerInfo.get();
}

// ---- the battle -----------------------------------------------------------------------------

Task<void> EndGameController::ShowFinalBattle(RyFashionModelController* mainModelController) {
  // The flag goes up before the first wait, so a second call during the battle gets a finished
  // task and starts nothing.
  if (isSubmit) return CompletedTask();
  isSubmit = true;
  TopicController* match = TopicController::instances.get();
  std::string task = match && match->currentTask ? match->currentTask->id : std::string("?");
  // A missing model only logs a score of 0 here; Battle throws for it, so that case still reaches
  // the result panel through Fail.
  int score = mainModelController ? TopicController::GetModelScore(*mainModelController) : 0;
  Log::Info("Submit look: task " + task + ", score " + std::to_string(score));
  LogEvent::start_funtion(kFunction);
  return BattleRun(Ref<EndGameController>(this), Ref<RyFashionModelController>(mainModelController));
}

Task<void> EndGameController::BattleRun(Ref<EndGameController> self, Ref<RyFashionModelController> player) {
  std::string failure;
  try {
    co_await Battle(self, player);
  } catch (const std::exception& e) {
    // The text is copied because the exception is gone once the handler ends, and Fail runs after
    // it.
    failure = e.what();
  }
  if (!failure.empty() && self) self->Fail(failure);
}

void EndGameController::Fail(const std::string& what) {
  Log::Error("Battle: the final battle failed (" + what + "); the result panel opens all the same");
  // Once the end scene has opened the panel, a late failure is only logged.
  if (resultShown_) return;
  resultShown_ = true;
  // If the match turns out to have no task in step 15, the outcome is booked already: noOutcome
  // stays false and the panel gets the real isWin. A failure while the bot is being copied comes
  // before the booking and is shown as a loss.
  noOutcome = !booked_;
  // Whatever the stage looks like now, the player is not left without a way on.
  if (BgTopicController* bg = BgTopicController::instances.get()) Forget(bg->HideBlackMask(), "black mask");
  battle::ShowFinalResult(booked_ ? isWin : false);
}

Task<void> EndGameController::Battle(Ref<EndGameController> self, Ref<RyFashionModelController> playerRef) {
  // Two ways out run through this coroutine: objects that went away end it quietly, while a
  // missing piece the battle cannot do without throws and leads to Fail.
  if (!self) co_return;
  if (!playerRef) throw std::runtime_error("there is no player's model");
  // These are statics, so without the reset a battle that fails before BookOutcome would leave the
  // last match's scores in place.
  UserInfo::Score = 0;
  RivalInfo::Score = 0;
  RyFashionModelController* player = playerRef.get();
  GameObject* stage = self->modelParentTransform.get();
  if (!stage) throw std::runtime_error("the stage has no model parent");

  // 2. The player's name box.
  if (UiUserModelInfo* info = self->playerInfo.get()) {
    info->model = playerRef;
    if (player->shadow) {
      player->shadow->userInfo = info->infoBox ? info->infoBox->GetComponent<ui::RectTransform>() : nullptr;
      player->shadow->scoreBox = info->scoreBox ? info->scoreBox->gameObject() : nullptr;
      player->shadow->SetShadow(*player);
    }
    Forget(info->ShowInfo(UserInfo::UserName, UserInfo::avatar), "player's name box");
  }

  // 3. The stage shrinks and the player steps aside.
  if (player->gameObject()->parent() != stage) player->gameObject()->SetParent(stage, true);
  Tweens::Scale(stage->transform(), kStageScale, kStageSeconds);
  // The preview leaves the camera on the player; the pair is centred instead, or the
  // opponent stands half out of view.
  if (render::Camera* cam = render::Camera::main()) {
    // The final scale is used because the shrinking has only just begun. For a Groom the middle of
    // the pair is (-1.59 + 1.76) / 2 = 0.085, times 0.67 about 0.057 to the right of the stage's
    // own x.
    float pairX = stage->transform().position().x +
                  kStageScale * (GetModelPosition(*player, true) + GetModelPosition(*player, false)) / 2;
    Tweens::MoveX(cam->transform(), pairX, kStageSeconds).SetEase(Ease::Linear);
  }
  // The stage, the camera and this move all take 0.35 seconds, so waiting for the move covers the
  // other two.
  co_await self->MoveMainModel(player);
  if (!self || !playerRef) co_return;

  // 4. The bot: a copy of the look, out of view.
  RyFashionModelController* bot = Instantiate(*player, stage);
  if (!bot) throw std::runtime_error("the player's model could not be copied");
  bot->gameObject()->SetName("BotModel");
  // Parked far outside the view, so that the change of clothes during the countdown is not seen.
  // Step 7 brings the bot back.
  bot->transform().SetLocalPosition({1000, 1000});
  bot->transform().SetLocalZ(0);
  bot->transform().SetLocalRotation(0);
  // Must be set before the scoring: InfoOf tells the two boxes apart by it, and GetRandomCostume
  // falls back on it when the match has no model.
  self->botModel = bot;
  Ref<RyFashionModelController> botRef(bot);
  if (UiUserModelInfo* info = self->botInfo.get()) {
    info->model = botRef;
    if (bot->shadow) {
      // The shadow's boxes are set before DressRun calls SetShadow on the bot.
      bot->shadow->userInfo = info->infoBox ? info->infoBox->GetComponent<ui::RectTransform>() : nullptr;
      bot->shadow->scoreBox = info->scoreBox ? info->scoreBox->gameObject() : nullptr;
    }
  }
  SetOrder(player, kPlayerOrder);
  SetOrder(bot, kBotOrder);

  // 5. The countdown, the bot's dressing and a frame, side by side.
  bool favour = self->isUserAbsoluteWin();
  // All three must finish before the bot may be shown: a slow dressing outlasts the countdown, and
  // a short one still waits for it.
  co_await WhenAll(battle::ShowPanelWaitOpponent(), self->BotDressUp(bot, favour), YieldTask());
  if (!self || !playerRef || !botRef) co_return;

  // 6. The scene darkens.
  if (BgTopicController* bg = BgTopicController::instances.get()) co_await bg->ShowBlackMask();
  co_await Delay(200);
  if (!self || !playerRef || !botRef) co_return;

  // 7. The bot comes into view beside the player.
  Forget(botRef->FadeToHiddenModel(0), "bot hidden");
  botRef->transform().SetLocalPosition({GetModelPosition(*botRef, false), 0});
  botRef->transform().SetLocalZ(0);
  if (UiUserModelInfo* info = self->botInfo.get()) {
    info->Follow();
    Forget(info->ShowInfo(RivalInfo::RivalName, RivalInfo::avatar), "bot's name box");
  }
  botRef->ShowFadeModel();
  co_await Delay(500);
  if (!self || !playerRef || !botRef) co_return;

  // 8. Both score boxes come up.
  if (UiUserModelInfo* info = self->playerInfo.get()) co_await info->ShowScoreBox();
  if (!self) co_return;
  if (UiUserModelInfo* info = self->botInfo.get()) co_await info->ShowScoreBox();
  co_await Delay(200);
  if (!self || !playerRef || !botRef) co_return;

  // 9. The reveals, the player's first.
  co_await self->StartScoringModel(playerRef.get(), true);
  if (!self || !playerRef || !botRef) co_return;
  // The two trade drawing orders so that the model being scored stands in front.
  SetOrder(playerRef.get(), kBotOrder);
  SetOrder(botRef.get(), kPlayerOrder);
  co_await self->StartScoringModel(botRef.get(), false);
  co_await Delay(500);
  if (!self || !playerRef || !botRef) co_return;

  // 10.-13. Scores, winner and booking.
  self->BookOutcome(playerRef.get(), botRef.get());
  RyFashionModelController* winner = self->isWin ? playerRef.get() : botRef.get();
  // Kept as Refs because either model may go away during the waits that follow.
  Ref<RyFashionModelController> winnerRef(winner);
  Ref<RyFashionModelController> loserRef(self->isWin ? botRef.get() : playerRef.get());

  // 14.
  self->ryFashionModelControllers.push_back(winnerRef);
  // Even the shorter wait of 950 ms outlasts the 0.45 seconds in which the winner moves to the
  // centre.
  co_await Delay(Configs::IsLowDevice ? kWinnerWaitLowMs : kWinnerWaitMs);
  if (!self) co_return;

  // 15. The partners come, the loser goes.
  RyTask* task = nullptr;
  // The task is a plain pointer used across the waits below, so the match has to keep it alive
  // until the end scene has read its main model.
  if (TopicController* match = TopicController::instances.get()) task = match->currentTask;
  if (!task) throw std::runtime_error("the match has no task");
  co_await self->InitBotModel(task);
  if (!self) co_return;
  if (loserRef) {
    co_await loserRef->FadeToHiddenModel(0.15f);
    if (loserRef) loserRef->gameObject()->SetActive(false);
  }
  if (!self || !winnerRef) co_return;

  // 16.
  co_await self->ShowEndGame(winnerRef.get(), task);
  LogEvent::complete_funtion(kFunction);
}

void EndGameController::BookOutcome(RyFashionModelController* player, RyFashionModelController* bot) {
  UiUserModelInfo* pInfo = playerInfo.get();
  UiUserModelInfo* bInfo = botInfo.get();
  // The number on show decides, not a fresh count of the look: this way the bot's adjusted total
  // holds here too. A missing box counts as 0.
  UserInfo::Score = pInfo ? pInfo->GetScoreFromText() : 0;
  RivalInfo::Score = bInfo ? bInfo->GetScoreFromText() : 0;
  if (pInfo) Forget(pInfo->HideScoreBox(), "score box");
  if (bInfo) Forget(bInfo->HideScoreBox(), "score box");

  GroupTask group;
  if (TopicController* match = TopicController::instances.get()) group = match->groupTask;
  // Read before the booking, so that the log events at the end name the level just played.
  int level = Configs::LevelIndex;
  bool botWins = UserInfo::Score < RivalInfo::Score;

  // A crash test may stop the game here, before anything of the outcome is saved.
  killpoints::Reached("outcome");
  // The points, the win chance, the next level, the missions and the reward: all saved, or
  // none, before the result panel shows any of it.
  Prefs::Batch batch;
  AdvanceMission(MissionType::COLLECT_XXX_POINTS, UserInfo::Score);
  if (botWins) {
    isWin = false;
    // Each loss raises the chance that the next draw favours the player.
    Configs::CurrentPercentWin += group.winWeight;
    Log::Info("Bot win,Current percent 100% Win of user = " + std::to_string(Configs::CurrentPercentWin.Get()));
    AdvanceMission(MissionType::WIN_XXX_MATCHES_IN_A_ROW, 0, true);
  } else {
    // Back to 0, the mark for not set, so the next draw starts again from its group's
    // winProbability.
    Configs::CurrentPercentWin = 0;
    Log::Info("User win, reset percent win of user = " + std::to_string(0));
    isWin = true;
    // A win on a level other than the saved one still counts as a won match, but neither moves the
    // player on nor completes a match for the missions.
    if (Configs::SaveLevel == level) {
      Configs::IsNextLevel = true;
      AdvanceMission(MissionType::COMPLETE_XXX_MATCHES, 1);
    }
    Configs::won_match += 1;
    AdvanceMission(MissionType::WIN_XXX_MATCHES, 1);
    AdvanceMission(MissionType::WIN_XXX_MATCHES_IN_A_ROW, 1);
  }
  int reward = PanelFinalBattleResult::RewardFor(isWin, group.reward, Configs::reward_for_loser);
  // Currency code 1 pays cash and any other code pays gems. The return value is kept because it
  // can be less than the reward.
  int paid = Currency::StoreCurrency(reward, group.currency == 1 ? Currency::kCash : Currency::kGem);
  if (reward > 0) AdvanceMission(MissionType::EARN_XXX_SOFT_CURRENCY, reward);
  // The reward may be shown only if it was saved. After a failed save the winner still stands,
  // with 0 paid.
  if (batch.Commit()) {
    bookedReward = paid;
  } else {
    Log::Error("Battle: the outcome could not be saved");
    bookedReward = 0;
  }
  bookedCurrency = group.currency;
  // Set before the tweens and the end scene, so that a failure there still shows this outcome.
  booked_ = true;

  RyFashionModelController* winner = botWins ? bot : player;
  RyFashionModelController* loser = botWins ? player : bot;
  SetOrder(winner, kPlayerOrder);
  SetOrder(loser, kBotOrder);
  Transform& w = winner->transform();
  Tweens::LocalMoveX(w, winner->centerPos.x, kWinnerSeconds).SetEase(Ease::Linear);
  Tweens::Scale(w, kWinnerScale, kWinnerSeconds).SetEase(Ease::Linear);
  Transform& l = loser->transform();
  // The loser leaves on its own side: the player to -2.5 on the left when the bot wins, the bot to
  // 2.5 on the right otherwise.
  float loserX = botWins ? -kLoserX : kLoserX;
  Tweens::LocalMoveX(l, loserX, kWinnerSeconds).SetEase(Ease::Linear);
  Tweens::Scale(l, kLoserScale, botWins ? kLoserScaleSeconds : kWinnerSeconds).SetEase(Ease::Linear);
  if (UiUserModelInfo* info = InfoOf(winner)) info->ShowWinner();
  look::PlaySfx(Configs::str_sfx_start_show_off);
  if (botWins) LogEvent::lose_match(level);
  else LogEvent::win_match(level);
}

// The player's places are on the left and the bot's on the right, in units of the stage before its
// scale. There is no default case: a new model type needs its own pair here, or it lands on the
// last return.
float EndGameController::GetModelPosition(const RyFashionModelController& model, bool isMainModel) {
  switch (model.modelType) {
    case ModelType::Bride: return isMainModel ? -1.45f : 1.92f;
    case ModelType::Bridesmaid: return isMainModel ? -1.34f : 2.08f;
    case ModelType::Groom: return isMainModel ? -1.59f : 1.76f;
    case ModelType::Mom: return isMainModel ? -1.43f : 1.94f;
  }
  return -1.34f;
}

Task<void> EndGameController::MoveMainModel(RyFashionModelController* model) {
  if (!model) return CompletedTask();
  return AwaitTween(Tweens::LocalMoveX(model->transform(), GetModelPosition(*model, true), kMoveMainSeconds));
}

// As a member of a WhenAll it makes the group last at least one frame.
Task<void> EndGameController::YieldTask() { co_await NextFrame(); }

// The design's middle, (375, 667), becomes (0, 0), and 100 pixels make one unit: "475", "567"
// gives (1, 1). Each coordinate falls back on its own, so an unreadable x with a good y gives x
// -13.75, far to the left, and keeps the y.
Vec2 EndGameController::GetPosition(const std::string& x, const std::string& y) {
  float px = kBadPosition, py = kBadPosition;
  std::optional<float> vx = Decimal(x), vy = Decimal(y);
  if (vx) px = *vx;
  if (vy) py = *vy;
  if (!vx || !vy)
    Log::Error("Position Wrong,Items :the position (\"" + x + "\", \"" + y + "\") is not a pair of numbers");
  return {(px - 375.f) / 100.f, (667.f - py) / 100.f};
}

// ---- one model's reveal -----------------------------------------------------------------------

namespace {
// A single burst: it does not loop or start by itself, so ScoringRun has to call Play.
constexpr ParticleSettings kHighlightSparkles{.rate = 60, .lifetime = 0.5f, .speedMin = 0.6f, .speedMax = 1.4f,
                                             .sizeStart = 0.12f, .sizeEnd = 0.02f,
                                             .colorStart = Color::Rgba8(255, 240, 190),
                                             .colorEnd = Color::Rgba8(255, 150, 200, 0), .spreadDegrees = 180,
                                             .loop = false, .duration = 0.3f, .playOnAwake = false};

// The glow that rises over a slot and flies into the score box.
ParticleEmitter* HighlightOf(RyFashionType* slot) {
  // A slot keeps its effect, so a second reveal reuses the one that stage one merely switched off.
  if (ParticleEmitter* fx = slot->vfxHighlightItem.get()) return fx;
  GameObject* go = GameObject::Create("vfxHighlightItem", slot->gameObject());
  if (SpriteRenderer* front = slot->ryFashionTypeSprite.get()) go->transform().SetLocalPosition(front->transform().localPosition());
  // Starts at nothing, so that the tween in ScoringRun makes it grow.
  go->transform().SetLocalScale({0, 0});
  auto* glow = go->AddComponent<SpriteRenderer>();
  glow->sortingOrder = 950;
  glow->color = Color::Rgba8(255, 214, 236);
  // The sprite is rebuilt so that its size does not depend on the picture: 128 pixels across
  // become 640 pixels per unit, which is 0.2 units. At scale 6 the glow is then 1.2 units wide
  // within its slot.
  engine::ui::kit::LoadSpriteInto(Ref<Object>(glow), std::string(look::kSprites) + "Particles/glow_pink.png",
                                  [glow](SpritePtr s) {
                            // 0.2 units across at scale 1, about a hand's width once it has grown.
                            if (s && s->rect.w > 0) s = Sprite::Create(s->texture, s->rect, {0.5f, 0.5f}, s->rect.w / 0.2f, s->name);
                            glow->sprite = std::move(s);
                          });
  auto* sparkles = go->AddComponent<ParticleEmitter>();
  sparkles->Apply(kHighlightSparkles);
  sparkles->sortingOrder = 960;
  engine::ui::kit::LoadSpriteInto(Ref<Object>(sparkles), std::string(look::kSprites) + "Particles/sparkle_gold.png",
                                  [sparkles](SpritePtr s) { sparkles->sprite = std::move(s); });
  go->SetActive(false);
  slot->vfxHighlightItem = sparkles;
  return sparkles;
}

// Without a score box the effects fly to the world's origin.
Vec2 ScoreBoxWorld(UiUserModelInfo* info) {
  if (!info || !info->scoreBox) return {0, 0};
  return engine::ui::kit::WindowToWorld(info->scoreBox->ScreenCenter());
}
}  // namespace

Task<void> EndGameController::StartScoringModel(RyFashionModelController* model, bool isPlayer) {
  return ScoringRun(Ref<EndGameController>(this), Ref<RyFashionModelController>(model), isPlayer);
}

// Reveals one look in two stages and counts the score up in two halves. With a total of 101, stage
// one runs the box from 0 to 50 and stage two from 50 to 101, so the rounding of the half is made
// up at the end.
Task<void> EndGameController::ScoringRun(Ref<EndGameController> self, Ref<RyFashionModelController> modelRef,
                                         bool isPlayer) {
  if (!self || !modelRef) co_return;
  int total = TopicController::GetModelScore(*modelRef);
  if (isPlayer) {
    self->playerScore = static_cast<float>(total);
  } else if (static_cast<float>(total) == self->playerScore || self->TutorialMatch()) {
    // Keeps the bot from tying, and in the tutorial from winning at all: against a player's 300 it
    // shows 299.
    total = static_cast<int>(self->playerScore - 1);
  }
  int half = total / 2;
  Ref<UiUserModelInfo> info(self->InfoOf(modelRef.get()));

  // Flies each effect into the score box; the box pulses as each lands.
  auto fly = [&](const std::vector<Ref<RyFashionType>>& slots, bool destroy) {
    bool first = true;
    for (auto& s : slots) {
      if (!s || !s->vfxHighlightItem) continue;
      GameObject* fx = s->vfxHighlightItem->gameObject();
      // The landing callback runs after this lambda has returned, so it owns copies of its Refs
      // and tests them before use.
      Ref<GameObject> fxRef(fx);
      TGlobal::FlyToTarget(
          fx, fx->transform().position(), ScoreBoxWorld(info.get()), 0.6f,
          [fxRef, info, destroy] {
            if (info) Forget(info->GetScoreAnim(), "score pulse");
            if (!fxRef) return;
            if (destroy) Destroy(fxRef.get());
            else fxRef->SetActive(false);
          },
          true, first, self.get());
      first = false;
    }
  };

  // Stage one: dress, top, bottom and shoes.
  std::vector<Ref<RyFashionType>> stage1;
  // Held as Refs because the loops below wait between slots, and a slot may go away in that time.
  for (RyFashionType* s : modelRef->GetItemToFakeScoring(1)) stage1.emplace_back(s);
  for (auto& s : stage1) {
    if (!s) continue;
    Tweens::Scale(s->transform(), s->typeId() == "1" ? 1.035f : 1.05f, 0.25f).SetEase(Ease::Linear);
    ParticleEmitter* fx = HighlightOf(s.get());
    fx->gameObject()->SetActive(true);
    fx->Clear();
    fx->Play();
    Tweens::Scale(fx->transform(), 6.f, 0.2f).SetEase(Ease::OutBack);
    // The pause staggers the slots: four of them light up over 1.4 seconds.
    co_await Delay(350);
    if (!self) co_return;
  }
  for (auto& s : stage1)
    if (s) Tweens::Scale(s->transform(), 1.f, 0.2f);
  co_await Delay(350);
  if (!self) co_return;
  // The effects are only switched off on landing, which leaves them for HighlightOf to find again.
  fly(stage1, false);
  co_await Delay(500);
  if (!self) co_return;
  if (info) co_await info->RunScore(half, 0);
  co_await Delay(300);
  if (!self || !modelRef) co_return;

  // Stage two: eyeshadow, veil, hair and bouquet.
  std::vector<Ref<RyFashionType>> stage2;
  for (RyFashionType* s : modelRef->GetItemToFakeScoring(2)) stage2.emplace_back(s);
  for (auto& s : stage2) {
    if (!s) continue;
    // This slot rests at scale 0.25 instead of 1, so its pulse is 0.255 and it returns to 0.25
    // below.
    bool eyes = s->typeId() == "21";
    Tweens::Scale(s->transform(), eyes ? 0.255f : 1.1f, 0.2f).SetEase(Ease::Linear);
    ParticleEmitter* fx = HighlightOf(s.get());
    // The effect is a child of the slot and shrinks with it: 24 times 0.25 gives the same 6 as in
    // a slot at scale 1.
    Tweens::Scale(fx->transform(), eyes ? 24.f : 6.f, 0.2f).SetEase(Ease::OutBack);
    fx->gameObject()->SetActive(true);
    fx->Clear();
    fx->Play();
    co_await Delay(350);
    if (!self) co_return;
  }
  for (auto& s : stage2)
    if (s) Tweens::Scale(s->transform(), s->typeId() == "21" ? 0.25f : 1.f, 0.25f);
  co_await Delay(350);
  if (!self) co_return;
  fly(stage2, true);
  co_await Delay(500);
  if (!self) co_return;
  // The last count must end on the total, because BookOutcome reads the score back from this box.
  if (info) co_await info->RunScore(total, half);
}

// ---- the end scene ----------------------------------------------------------------------------

Task<void> EndGameController::InitBotModel(RyTask* task) { return PartnersRun(Ref<EndGameController>(this), task); }

Task<void> EndGameController::PartnersRun(Ref<EndGameController> self, RyTask* task) {
  if (!self || !task) co_return;
  Configs::IsUse1x = true;
  GameObject* stage = self->modelParentTransform.get();
  std::vector<Task<void>> dressing;
  // Counts only the partners that were made, so a failed one leaves no gap in the names.
  int index = 0;
  for (RyModel& partner : task->partner_models) {
    GameObject* go = self->modelControllerPrefab ? self->modelControllerPrefab(stage)
                                                 : RyFashionModelController::Build(stage, "Partner");
    auto* model = go ? go->GetComponent<RyFashionModelController>() : nullptr;
    if (!model) {
      Log::Error("Battle: a partner model of task " + task->id + " could not be made");
      continue;
    }
    go->SetName("Partner_" + std::to_string(index++));
    if (go->parent() != stage) go->SetParent(stage, false);
    model->InitBotModelId(partner.model_id);
    if (model->shadow) model->shadow->SetShadow(*model);
    Placement place = PlacementOf(partner, "partner " + partner.model_id + " of task " + task->id);
    go->transform().SetLocalPosition(place.at);
    go->transform().SetLocalZ(0);
    go->transform().SetLocalScale({place.zoom, place.zoom});
    std::vector<RyFashionItem*> items;
    // These pointers lead into the task's own item list, which must stay unchanged while the
    // partner is being dressed.
    for (RyFashionItem& item : partner.items) items.push_back(&item);
    // Started inside the loop and awaited together after it, so that one partner's loading does
    // not hold up the next.
    dressing.push_back(dressup::StartNow(model->InitFashionModel(nullptr, std::move(items), false, nullptr, ModelState::Normal),
                                         "partner model"));
    SetOrder(model, place.order);
    self->ryFashionModelControllers.emplace_back(model);
  }
  co_await WhenAll(std::move(dressing));
}

Task<void> EndGameController::ShowEndGame(RyFashionModelController* winner, RyTask* task) {
  return EndGameRun(Ref<EndGameController>(this), Ref<RyFashionModelController>(winner), task);
}

Task<void> EndGameController::EndGameRun(Ref<EndGameController> self, Ref<RyFashionModelController> winner, RyTask* task) {
  if (!self || !winner || !task) co_return;
  BgTopicController* bg = BgTopicController::instances.get();
  if (bg) Forget(bg->HideBlackMask(), "black mask");
  // The range leaves out its upper end, so the track is number 1 or 2.
  if (SoundController* sound = SoundController::instance.get())
    Forget(sound->LoadBgmExtra(Configs::str_sfx_transition_start + std::to_string(Random::Range(1, 3)), false),
           "end scene music");

  Placement place = PlacementOf(task->main_model, "the main model of task " + task->id);
  // This order also takes part in the sorting of the models further down.
  SetOrder(winner.get(), place.order);
  Transform& w = winner->transform();
  // A tween still running on the winner would pull against the two that start here.
  Tweens::Kill(winner->gameObject());
  Tweens::LocalMove(w, place.at, kEndMoveSeconds).SetEase(Ease::Linear);
  Tweens::Scale(w, Vec2{place.zoom, place.zoom}, kEndMoveSeconds).SetEase(Ease::Linear);
  if (UiUserModelInfo* info = self->InfoOf(winner.get())) info->HideWinner();
  // The end scene's places are laid out around x 0, as the box's view is.
  if (render::Camera* cam = render::Camera::main()) Tweens::MoveX(cam->transform(), 0, kEndMoveSeconds).SetEase(Ease::Linear);
  if (GameObject* stage = self->modelParentTransform.get()) {
    // A stage at x 0.77 goes to 0.05. The winner's and the camera's tweens last the same 0.4
    // seconds, so waiting for this one covers them all.
    Tween shift = Tweens::LocalMove(stage->transform(), {stage->transform().position().x - kStageShiftX, 0}, kEndMoveSeconds)
                      .SetEase(Ease::Linear);
    co_await shift;
  }
  co_await Delay(300);
  if (!self) co_return;

  // The partners fade in, the highest first.
  std::vector<Ref<RyFashionModelController>> models;
  for (auto& m : self->ryFashionModelControllers)
    if (m) models.push_back(m);
  // A model without a sorting group counts as order 0. The sort is stable, so partners of equal
  // order keep the task's sequence.
  std::stable_sort(models.begin(), models.end(), [](const auto& a, const auto& b) {
    int oa = a->sortingGroup ? a->sortingGroup->sortingOrder : 0;
    int ob = b->sortingGroup ? b->sortingGroup->sortingOrder : 0;
    return oa > ob;
  });
  self->ryFashionModelControllers = models;
  for (size_t i = 0; i < models.size(); ++i) {
    // The winner is in view already, so it is passed over without a pause. With orders 3, 2 and 1
    // and the winner at 2, the first partner fades in, 750 ms pass, and the last one follows.
    if (!models[i] || models[i] == winner) continue;
    models[i]->ShowFadeModel();
    // No gap after the last model; the longer wait before the result follows instead.
    if (i + 1 < models.size()) {
      co_await Delay(kPartnerGapMs);
      if (!self) co_return;
    }
  }
  co_await Delay(kResultAfterMs);
  if (!self) co_return;
  // Set before the panel opens, so that an exception thrown while opening it does not make Fail
  // open another.
  self->resultShown_ = true;
  battle::ShowFinalResult(self->isWin);
}
