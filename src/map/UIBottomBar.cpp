/*
 * Runs a row of buttons of which one is selected, a more-games button that gives either a popup or
 * a tooltip, and a red dot checked once after a delay. A click goes from ClickButton through the
 * static event onUiButtonClick to CheckButtonStatus in each listening button, so the buttons
 * settle the selection among themselves and the bar only ever clicks Home. Start decides
 * canShowMoreGame; ShowMoreGame reads it and otherwise toggles the tooltip, and Update closes an
 * open tooltip through that same toggle.
 */
#include "map/UIBottomBar.h"

#include "core/Configs.h"
#include "core/TGlobal.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "startup/DailyMissionApi.h"
#include "core/Look.h"
#include "map/MapHooks.h"
#include "startup/LoadingController.h"

using namespace engine;
using namespace engine::ui;

namespace {
// A field of the cross-promotion list as read at boot; fallback when it is missing or not a number.
int MoreGameField(const char* key, int fallback) {
  // The list is tested for being an object before a field is read; value starts as the fallback,
  // so a field that is not read leaves it in place.
  LoadingController* lc = LoadingController::instances.get();
  if (!lc || !lc->moreGame.is_object()) return fallback;
  int64_t value = fallback;
  json::ReadField(lc->moreGame, key, value);
  return static_cast<int>(value);
}
}  // namespace

// ---- UIBottomBar --------------------------------------------------------------------------------

void UIBottomBar::Awake() {
  if (!instance) instance = this;
}

void UIBottomBar::OnDestroy() {
  // Only the registered bar clears the slot, so destroying a second one leaves the first
  // reachable.
  if (instance.get() == this) instance.reset();
}

Text* UIBottomBar::moreGameLabel() const {
  GameObject* b = btnMoreGame.get();
  return b && b->childCount() > 2 ? b->child(2)->GetComponent<Text>() : nullptr;
}

RectTransform* UIBottomBar::moreGameToolTip() const {
  GameObject* b = btnMoreGame.get();
  return b && b->childCount() > 3 ? b->child(3)->GetComponent<RectTransform>() : nullptr;
}

void UIBottomBar::Start() {
  // A missing show_menu reads as 0 and leaves the label and canShowMoreGame as they are. SaveLevel
  // is read here once: 1 gives the inactive colour, 2 the active one.
  if (MoreGameField("show_menu", 0) == 1) {
    bool open = Configs::SaveLevel > 1;
    if (Text* label = moreGameLabel()) label->color = open ? activeMoreGameColor : unActiveMoreGameColor;
    canShowMoreGame = open;
  }
  // The click reaches only buttons whose Awake has already added their listener.
  if (UIBottomBarButton* home = btnHome.get()) home->ClickButton();
}

void UIBottomBar::GoToMap() {
  if (UIBottomBarButton* home = btnHome.get()) home->ClickButton();
}

void UIBottomBar::ShowMoreGame() {
  if (canShowMoreGame) {
    if (MapHooks::openMoreGames) MapHooks::openMoreGames();
    else Log::Info("ShowMoreGame: the more-games popup is not there yet");
    return;
  }
  RectTransform* tip = moreGameToolTip();
  if (!tip) return;
  if (GameObject* g = tip->gameObject(); g->childCount() > 0)
    if (Text* text = g->child(0)->GetComponent<Text>())
      text->text = TGlobal::GetLocalizedString("Game", "txt_level_require_x", MoreGameField("level_show", 0));
  // toolTipShown_ flips at once, while isShowToolTip follows when the tween ends. A tap halfway
  // through opening therefore turns the tooltip back, and the old tween is killed so that two do
  // not drive one scale.
  bool show = !toolTipShown_;
  toolTipShown_ = show;
  toolTipTween_.Kill();
  Ref<UIBottomBar> self(this);
  toolTipTween_ = Tweens::Scale(tip->transform(), show ? 1.f : 0.f, kToolTipSeconds).OnComplete([self, show] {
    if (self) self->isShowToolTip = show;
  });
}

void UIBottomBar::Update() {
  // Both flags are needed: during the 0.25 s of closing isShowToolTip is still true, and without
  // toolTipShown_ a press in that time would open the tooltip again.
  if (!isShowToolTip || !toolTipShown_) return;
  for (const input::PointerInfo& p : input::Input::Pointers()) {
    if (!p.pressedThisFrame) continue;
    // A press on the button itself is its own tap, which toggles the tooltip once.
    for (GameObject* g = EventSystem::Raycast(p.position).object; g; g = g->parent())
      if (g == btnMoreGame.get()) return;
    // The tooltip is open here, so the toggle closes it. Returning after the first press keeps a
    // second finger in the same frame from toggling it back.
    ShowMoreGame();
    return;
  }
}

// ---- UIBottomBarButton --------------------------------------------------------------------------

void UIBottomBarButton::Awake() {
  Ref<UIBottomBarButton> self(this);
  // The event is static and outlives the button, so the id is kept for removal in OnDestroy.
  listener_ = UIBottomBar::onUiButtonClick.AddListener([self](UIBottomBarButton* clicked) {
    if (self) self->CheckButtonStatus(clicked);
  });
}

void UIBottomBarButton::OnDestroy() { UIBottomBar::onUiButtonClick.RemoveListener(listener_); }

void UIBottomBarButton::ClickButton() {
  // isClick means selected, not pressed; SetNormal clears it when another button is chosen, which
  // makes this one clickable again.
  if (isClick) return;
  isClick = true;
  look::PlayTap();
  UIBottomBar::onUiButtonClick.Invoke(this);
}

void UIBottomBarButton::CheckButtonStatus(UIBottomBarButton* clicked) {
  if (clicked == this) SetSelected();
  else SetNormal();
}

void UIBottomBarButton::SetSelected() {
  isClick = true;
  if (GameObject* g = btnSelected.get()) g->SetActive(true);
  if (GameObject* g = btnNormal.get()) g->SetActive(false);
}

void UIBottomBarButton::SetNormal() {
  isClick = false;
  if (GameObject* g = btnSelected.get()) g->SetActive(false);
  if (GameObject* g = btnNormal.get()) g->SetActive(true);
}

// ---- MissionButton ------------------------------------------------------------------------------

void MissionButton::Start() {
  // The Ref is a parameter, not a capture: a coroutine copies its parameters into its frame, while
  // captures would die with the temporary lambda during the delay.
  StartRoutine(
      [](Ref<MissionButton> self) -> Task<void> {
        co_await Delay(kCheckDelayMs);
        if (self) self->CheckHaveMissionFinished();
      }(Ref<MissionButton>(this)),
      "MissionButton check");
}

void MissionButton::CheckHaveMissionFinished() {
  if (DailyMissionApi* api = DailyMissionApi::instance.get()) {
    for (const auto& m : api->m_missions) {
      if (!m) continue;
      // The status is refreshed just before it is read. The first finished mission ends the loop,
      // so those after it are not refreshed; with no api the dot is hidden.
      m->CheckMsStatus();
      if (m->missionCardStatus == MissionCardStatus::Finish) {
        ShowRedot();
        return;
      }
    }
  }
  HideRedot();
}

void MissionButton::ShowRedot() {
  if (GameObject* g = redot.get()) g->SetActive(true);
}

void MissionButton::HideRedot() {
  if (GameObject* g = redot.get()) g->SetActive(false);
}
