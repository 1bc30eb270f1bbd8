/*
 * Runs the map's HUD and the hand-over to battle. Awake claims the shared instance and registers
 * the teardown hook, and OnDestroy withdraws both if this copy owns them. Many handlers start a
 * task or tween and return at once, so work that continues later holds a Ref and tests it before
 * use. The level page and the map gestures are coupled: opening the page turns drag and pinch off,
 * and the end of its closing turns them on again. The out-of-levels panel and the small button
 * take turns, one shrinking away as the other comes in.
 */
#include "map/MapUIAssistant.h"

#include <algorithm>

#include "battle/BattleHooks.h"
#include "battle/UIBattleModel.h"
#include "core/AddressablesManager.h"
#include "core/Configs.h"
#include "core/LogEvent.h"
#include "core/SoundController.h"
#include "core/TGlobal.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/tween/Tween.h"
#include "core/Look.h"
#include "map/CityContentBox.h"
#include "map/MapHooks.h"
#include "services/PanelRewardPremium.h"
#include "services/UIBanerSize.h"
#include "startup/LoadingController.h"

using namespace engine;
using namespace engine::ui;

namespace {
bool Flying() { return Configs::planeState == PlaneState::Flying; }

// Changes the width only: the setter reads the current y at each step. The tween belongs to go, so
// Tweens::Kill(go) stops it.
Tween ScaleX(GameObject* go, float to, float seconds) {
  Transform* t = &go->transform();
  return Tween::To<float>(Ref<Object>(go), [t] { return t->localScale().x; },
                          [t](float x) { t->SetLocalScale({x, t->localScale().y}); }, to, seconds);
}
}  // namespace

void MapUIAssistant::Awake() {
  // A second copy leaves before the hook is set, so the first keeps both the instance and the
  // teardown call.
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  // Looks the HUD up when called instead of capturing this, so a call after the HUD has gone does
  // nothing.
  BattleHooks::destroyMapScene = [] {
    if (MapUIAssistant* hud = instance.get()) hud->DestroyMapScene();
  };
}

void MapUIAssistant::OnDestroy() {
  // A rejected copy also passes through here and must not clear the registration of the live one.
  if (instance.get() == this) {
    instance.reset();
    BattleHooks::destroyMapScene = {};
  }
  DynamicLoading::OnDestroy();
}

void MapUIAssistant::Start() {
  if (instance.get() != this) return;
  input::Input::SetMultiTouchEnabled(true);
  // Hidden during setup; the configuration flag at the end of Start decides whether it shows.
  if (GameObject* b = btnMoreGame.get()) b->SetActive(false);
  if (GameObject* left = leftUI.get()) left->SetActive(Configs::IsFinishTut);
  // The daily bonus on a new bonus day; the panel drops an unfinished tutorial's overlay itself.
  PanelRewardPremium::OpenIfDue();
  if (UIBanerSize* banner = UIBanerSize::instance.get()) {
    banner->SetMatchWidthOrHeight(1);
    banner->SetAdsAreaSize();
  }
  if (GameObject* b = btnMoreGame.get()) b->SetActive(Configs::isShowBtnMoreGame);
}

// ---- the battle ---------------------------------------------------------------------------------

void MapUIAssistant::ShowBattleMode(Level& level) {
  UIBattleModel* intro = uIBattleModel.get();
  if (!intro) {
    Log::Error("ShowBattleMode: the map has no battle intro");
    return;
  }
  // A second Play while the intro is opening must not deal the cards twice.
  if (intro->showing()) return;
  if (Text* title = intro->txtLevelName.get())
    title->text = TGlobal::LevelText("txt_level_x_city", level.orderNumber + 1, level.name);
  // A copy, so the trimming below leaves the level's own topics whole. Only an unfinished tutorial
  // is cut to the first kMaxCards; later the full list goes through.
  std::vector<std::string> topics = level.topics;
  if (!Configs::IsFinishTut && topics.size() > UIBattleModel::kMaxCards) topics.resize(UIBattleModel::kMaxCards);
  intro->topics = std::move(topics);
  intro->orderNumber = level.orderNumber;
  // The title, topics and order number are in place before the object is activated and ShowBattle
  // starts, so neither works with the previous city's data.
  intro->gameObject()->SetActive(true);
  Forget(intro->ShowBattle(), "ShowBattle");
}

// Removes the first child and the registered map objects but not this component's own object, so
// instance stays valid. Entries already destroyed are skipped, and an empty HUD is allowed for.
void MapUIAssistant::DestroyMapScene() {
  if (gameObject()->childCount() > 0) Destroy(gameObject()->child(0));
  for (const Ref<GameObject>& go : mapContent)
    if (go) Destroy(go.get());
  mapContent.clear();
}

// ---- effects ------------------------------------------------------------------------------------

void MapUIAssistant::ShowNewCityOpenEffect(Vec2 point) {
  render::ParticleEmitter* fx = newCityEffect.get();
  if (!fx) return;
  fx->transform().SetPosition(point);
  Forget(
      [](Ref<render::ParticleEmitter> fx) -> Task<void> {
        // One frame after the move, every emitter below, inactive ones included, is stopped and
        // emptied, so particles of an earlier opening do not mix with the new burst.
        co_await NextFrame();
        if (!fx) co_return;
        std::vector<render::ParticleEmitter*> all;
        fx->gameObject()->GetComponentsInChildren(all, true);
        for (auto* p : all) {
          p->Stop();
          p->Clear();
        }
        fx->Play();
      }(Ref<render::ParticleEmitter>(fx)),
      "new city effect");
}

void MapUIAssistant::ShowFinishCityVFX(Vec2 point) {
  render::ParticleEmitter* fx = finishCityEffect.get();
  if (!fx) return;
  fx->transform().SetPosition(point);
  fx->transform().SetLocalZ(0);
  fx->Play();
}

// ---- out of levels ------------------------------------------------------------------------------

void MapUIAssistant::ShowLevelCommingSoon() {
  GameObject* b = btnLevelCommingSoon.get();
  if (!b) return;
  b->SetActive(true);
  // Stops a shrink still running from HideLevelCommingSoon, which would otherwise end by
  // deactivating the button just shown.
  Tweens::Kill(b);
  ScaleX(b, 1, kComingSoonSeconds);
}

void MapUIAssistant::HideLevelCommingSoon() {
  GameObject* b = btnLevelCommingSoon.get();
  if (!b) return;
  Tweens::Kill(b);
  Ref<GameObject> ref(b);
  // Deactivated only once the shrink is over, so the animation stays visible; the Ref covers a
  // button destroyed meanwhile.
  ScaleX(b, 0, kComingSoonSeconds).OnComplete([ref] {
    if (ref) ref->SetActive(false);
  });
}

void MapUIAssistant::ShowPanelLevelComingSoon() { Forget(PanelLevelComingSoonRun(Ref<MapUIAssistant>(this)), "LevelComingSoon"); }

Task<void> MapUIAssistant::PanelLevelComingSoonRun(Ref<MapUIAssistant> self) {
  if (!self) co_return;
  self->HideLevelCommingSoon();
  // The wait is 100 ms and the button's shrink takes 0.25 s, so the panel starts loading while the
  // button is still closing. The map may be left during the wait, hence the second test of self.
  co_await Delay(kComingSoonDelayMs);
  if (!self) co_return;
  auto load = LoadResourceUI(kLevelComingSoon);
  co_await std::move(load);
}

// ---- HUD buttons --------------------------------------------------------------------------------

void MapUIAssistant::ShowDailyMission() {
  // A press refused in flight returns before the event, so it is not logged as a click.
  if (Flying()) return;
  Forget(LoadResourceUI(kDailyMission), "daily missions");
  LogEvent::ui_button_click("daily_misson");
}

void MapUIAssistant::ShowDailySpin() {
  if (Flying()) return;
  look::PlayTap();
  Forget(LoadResourceUI(kDailySpin), "daily spin");
  LogEvent::ui_button_click("daily_spin");
}

void MapUIAssistant::ClickIconDmAction() { LogEvent::dailytask_click_icon_task(); }

void MapUIAssistant::ShowUserProfile() {
  if (MapHooks::openUserProfile) MapHooks::openUserProfile();
  else Log::Info("ShowUserProfile: the profile popup is not there yet");
  LogEvent::ui_button_click("user_profile");
}

void MapUIAssistant::GotoVotingScene() {
  if (isVoteClick) return;
  isVoteClick = true;
  LogEvent::VoteClick();
  if (!SceneManager::HasScene(kVotingScene)) {
    Log::Info("GotoVotingScene: the Voting scene is not there yet");
    return;
  }
  // Captures nothing of the HUD, so the splash can run it at a later moment. The music stops
  // inside it, together with the scene change and not at the press.
  auto load = [] {
    if (SoundController::instance) SoundController::instance->StopBG();
    Forget(Configs::LoadScene(kVotingScene), "LoadScene Voting");
  };
  if (LoadingController* lc = LoadingController::instances.get()) lc->ShowSplash(load);
  else load();
}

void MapUIAssistant::OpenLevelPage() {
  look::PlayTap();
  GameObject* page = panelLevel.get();
  if (!page) return;
  // A close still fading must not hide the page that opens again.
  if (auto* group = page->GetComponent<CanvasGroup>()) Tweens::Kill(group);
  // Killing the fade also drops its completion, which would have reset this flag; left set, it
  // would make CloseLevelPage refuse to close the reopened page.
  levelPageClosing_ = false;
  page->SetActive(true);
  if (input::CameraPanZoom* g = touchGesture.get()) g->SetEnabled(false);
  isShowLevelPage = true;
  if (CityContentBoxController* boxes = CityContentBoxController::instance.get()) boxes->HideCurrentContentBox();
  LogEvent::levels_click_icon();
  LogEvent::ui_button_click("level_page_click");
}

void MapUIAssistant::CloseLevelPage() {
  GameObject* page = panelLevel.get();
  // The header's close button asks on every shop close: nothing to do without an open page.
  if (!page || !isShowLevelPage || levelPageClosing_) return;
  // Blocks further close requests during the 0.15 s fade. isShowLevelPage stays true and the
  // gestures stay off until closed runs.
  levelPageClosing_ = true;
  Ref<MapUIAssistant> self(this);
  auto closed = [self] {
    if (!self) return;
    self->levelPageClosing_ = false;
    self->isShowLevelPage = false;
    if (input::CameraPanZoom* g = self->touchGesture.get()) g->SetEnabled(true);
    if (GameObject* p = self->panelLevel.get()) p->SetActive(false);
  };
  // Without a CanvasGroup there is nothing to fade, and the page closes at once through the same
  // steps.
  if (auto* group = page->GetComponent<CanvasGroup>())
    Tween::Field(group, &CanvasGroup::alpha, 0.f, kLevelPageFadeSeconds).OnComplete(closed);
  else
    closed();
}

void MapUIAssistant::ShowMoreGame() {
  if (MapHooks::openMoreGames) MapHooks::openMoreGames();
  else Log::Info("ShowMoreGame: the more-games popup is not there yet");
}

// ---- LevelComingSoon ----------------------------------------------------------------------------

void LevelComingSoon::Start() {
  if (GameObject* body = main.get()) {
    // Scaled to zero before the tween, which grows from the current scale.
    body->transform().SetLocalScale({0, 0});
    Tweens::Scale(body->transform(), 1.f, MapUIAssistant::kComingSoonSeconds);
  }
}

void LevelComingSoon::Close() {
  // A second tap during the shrink must not release the instance twice or bring the button back
  // twice.
  if (closing_) return;
  closing_ = true;
  look::PlayTap();
  Ref<GameObject> root(gameObject());
  if (GameObject* body = main.get()) {
    Tweens::Kill(body);
    Tweens::Scale(body->transform(), 0.f, MapUIAssistant::kComingSoonSeconds).OnComplete([root] {
      if (root) AddressablesManager::ReleaseInstance(root);
    });
  } else {
    AddressablesManager::ReleaseInstance(root);
  }
  // Uses nothing of the panel, which may be released before the wait ends. The button returns
  // after 100 ms, while the 0.25 s shrink is still running, and only if a HUD exists.
  Forget(
      []() -> Task<void> {
        co_await Delay(MapUIAssistant::kComingSoonDelayMs);
        if (MapUIAssistant* hud = MapUIAssistant::instance.get()) hud->ShowLevelCommingSoon();
      }(),
      "LevelComingSoon close");
}
