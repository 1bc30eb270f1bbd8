/*
 * Opens, places and closes the popups over the map's markers. ShowRun ties a popup to a marker in
 * both directions, through m_cityPoint and the marker's cityContent, and closing undoes both
 * links. serial_ goes up with each opening and each CloseNow, so a coroutine or tween callback
 * left from an earlier use sees another number and stops. isShowing marks a popup as taken for the
 * controller, which also watches for presses on the empty map and for markers that went away.
 */
#include "map/CityContentBox.h"

#include <algorithm>

#include "battle/BattleHooks.h"
#include "core/Configs.h"
#include "core/LogEvent.h"
#include "core/TGlobal.h"
#include "dressup/TutorialController.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/render/Render.h"
#include "engine/tween/Tween.h"
#include "core/Look.h"
#include "map/CameraController.h"
#include "map/CityPoint.h"
#include "map/FocusCityController.h"
#include "map/MapUIAssistant.h"
#include "startup/DebugTool.h"
#include "core/Look.h"

using namespace engine;
using namespace engine::ui;

namespace {
// As the popup is built.
constexpr int kLevelInfoFontSize = 32;
constexpr int kCityNameFontSize = 36;
// Prefers the camera the map's controller holds and falls back to the main camera while there is
// none.
render::Camera* MapCamera() {
  if (auto* cc = CameraController::instance.get(); cc && cc->mainCamera) return cc->mainCamera;
  return render::Camera::main();
}
}  // namespace

// ---- CityContentBox -----------------------------------------------------------------------------

void CityContentBox::Awake() {
  Ref<CityContentBox> self(this);
  // A hidden popup needs no new label on a language change, because ShowRun refreshes it at the
  // next opening.
  language_.Start([self] {
    if (self && self->isShowing) self->RefreshPlayLabel();
  });
}

void CityContentBox::OnDestroy() {
  language_.Stop();
  // The marker may be linked to another popup by now, so its link is cleared only if it still
  // points here.
  if (CityPoint* m = m_cityPoint.get(); m && m->cityContent == this) m->cityContent.reset();
  DynamicLoading::OnDestroy();
}

Task<void> CityContentBox::InitDataAndShow(CityPoint* cityPoint) {
  // The serial goes up at the call itself, so an earlier run still waiting is outdated at once.
  return ShowRun(Ref<CityContentBox>(this), Ref<CityPoint>(cityPoint), ++serial_);
}

Task<void> CityContentBox::ShowRun(Ref<CityContentBox> self, Ref<CityPoint> marker, int serial) {
  if (!self || !marker || !marker->level) co_return;
  LogEvent::start_funtion("CityContentBox_CityContentBox");
  self->m_cityPoint = marker;
  marker->cityContent = self.get();
  // Set before the first wait, so GetContentBox cannot hand out this popup again while it is still
  // opening.
  self->isShowing = true;
  self->isClose = false;
  Level& lv = *marker->level;
  // Points at the marker's own Level and is not a copy: RefreshPlayLabel later reads the status as
  // it is then.
  self->_level = &lv;
  self->topics = lv.topics;
  // The match and its result read the city being played from here.
  Configs::LevelIndex = marker->city_Id;
  self->orderNumber = lv.orderNumber;
  if (Text* t = self->txtLevelInfo.get()) {
    // Orders count from 0 and the shown levels from 1: order 4 is shown as level 5.
    t->text = TGlobal::LevelText("txt_level_x", self->orderNumber + 1);
    look::FitText(t, kLevelInfoFontSize);
  }
  if (Text* t = self->txtCityName.get()) {
    t->text = lv.name;
    look::FitText(t, kCityNameFontSize);
  }
  // The body stays inactive at scale 0 while the root is already active and placed, so the popup
  // is not seen before its opening tween.
  if (RectTransform* body = self->tfMain.get()) {
    Tweens::Kill(body->gameObject());
    body->transform().SetLocalScale({0, 0});
    body->gameObject()->SetActive(false);
  }
  self->gameObject()->SetActive(true);
  self->Follow();
  co_await NextFrame();
  if (!self || self->serial_ != serial) co_return;

  if (Image* icon = self->imgCityIcon.get()) {
    // Hidden until the new picture is there, so the icon of the previous city does not show. The
    // load runs on its own and the opening does not wait for it.
    icon->SetEnabled(false);
    Ref<Image> iconRef(icon);
    Forget(
        [](Ref<CityContentBox> self, Ref<Image> icon, std::string avatar, int serial) -> Task<void> {
          auto load = self->LoadSpriteAsync(avatar, {}, true);
          render::SpritePtr sprite = co_await std::move(load);
          // A failed load leaves the image empty; a popup opened since for another city keeps its own.
          if (!self || !icon || self->serial_ != serial || !sprite) co_return;
          icon->sprite = sprite;
          icon->SetEnabled(true);
        }(self, iconRef, lv.avatar, serial),
        "CityContentBox icon");
  }
  if (GameObject* p = self->passed.get()) p->SetActive(lv.status == CityStatus::PASSED);
  self->RefreshPlayLabel();

  look::PlaySfx(Configs::str_sfx_popup_open);
  RectTransform* body = self->tfMain.get();
  if (body) body->gameObject()->SetActive(true);
  co_await NextFrame();
  // Close leaves the serial alone, so isClose is tested as well: otherwise the opening tween would
  // start against the closing one.
  if (!self || self->serial_ != serial || self->isClose) co_return;
  if ((body = self->tfMain.get())) {
    Tween open = Tweens::Scale(body->transform(), 1.f, kOpenSeconds).SetEase(Ease::OutBack);
    co_await open;
  }
  if (!self || self->serial_ != serial) co_return;
  LogEvent::complete_funtion("CityContentBox_CityContentBox");
}

void CityContentBox::RefreshPlayLabel() {
  if (!_level) return;
  CityStatus status = _level->status;
  if (GameObject* note = txtNote.get()) note->SetActive(status == CityStatus::CURRENT);
  std::string key = "txt_play";
  // A passed city is a replay. The current one reads txt_play until Play has raised IsOldPlayLevel
  // for it, then txt_try_again.
  if (status == CityStatus::PASSED) key = "txt_play_again";
  else if (status == CityStatus::CURRENT && Configs::IsOldPlayLevel) key = "txt_try_again";
  if (Text* t = txtPlay.get()) {
    std::string s = TGlobal::GetLocalizedString("lv", key);
    // A key without a translation is shown as it stands, so the button is never blank.
    t->text = s.empty() ? key : s;
  }
}

void CityContentBox::Close() {
  if (isClose) return;
  isClose = true;
  if (RectTransform* body = tfMain.get()) Tweens::Kill(body->gameObject());
  if (FocusCityController* focus = FocusCityController::instance.get()) focus->SetUnfocus();
  look::PlayTap();
  Ref<CityContentBox> self(this);
  int serial = serial_;
  // Runs when the closing tween ends. Until then isShowing stays true and the popup is not free
  // for another city. If the popup was opened again meanwhile, the serial differs and the new
  // opening is left alone.
  auto closed = [self, serial] {
    if (!self || self->serial_ != serial) return;
    if (CityPoint* m = self->m_cityPoint.get(); m && m->cityContent == self.get()) m->cityContent.reset();
    self->m_cityPoint.reset();
    self->isShowing = false;
    self->gameObject()->SetActive(false);
  };
  if (RectTransform* body = tfMain.get())
    Tweens::Scale(body->transform(), 0.f, kCloseSeconds).SetEase(Ease::InBack).OnComplete(closed);
  else
    closed();
  Forget(
      [](Ref<CityContentBox> self) -> Task<void> {
        co_await Delay(kCloseGuardMs);
        if (self) self->isClose = false;
      }(self),
      "CityContentBox close");
}

void CityContentBox::CloseNow() {
  // Outdates a ShowRun still waiting and the callback of a Close under way; both would otherwise
  // change the popup after this reset.
  ++serial_;
  if (RectTransform* body = tfMain.get()) {
    Tweens::Kill(body->gameObject());
    body->transform().SetLocalScale({0, 0});
  }
  if (CityPoint* m = m_cityPoint.get(); m && m->cityContent == this) m->cityContent.reset();
  m_cityPoint.reset();
  isShowing = false;
  isClose = false;
  gameObject()->SetActive(false);
}

void CityContentBox::Play() {
  if (!_level || !isShowing || isClose) return;
  if (!Configs::IsFinishTut)
    if (TutorialController* tut = TutorialController::For("PlayClick")) tut->PlayClick();
  look::PlayTap();
  if (DebugTool::TestFly()) {
    // The test flight skips the battle: it marks the city as won and reloads the map.
    Configs::IsNextLevel = true;
    Forget(Configs::LoadScene("Map"), "LoadScene Map");
    return;
  }
  LogEvent::ui_button_click("btn_show_battle_panel");
  if (MapUIAssistant* hud = MapUIAssistant::instance.get()) hud->ShowBattleMode(*_level);
  else Log::Warning("CityContentBox: no map HUD to open the battle intro");
  // SaveLevel is the order of the furthest city. With SaveLevel 4, order 4 is a new level and
  // order 2 a replay. The flag is raised after ShowBattleMode, so that call still sees the value
  // from before this press.
  bool furthest = orderNumber == Configs::SaveLevel;
  if (furthest) Configs::IsOldPlayLevel = true;
  if (furthest) LogEvent::play_new_level(orderNumber);
  else LogEvent::play_again(orderNumber);
}

// Goes from the marker's world position to a window point and from there into the parent's space.
// If a part is missing or the conversion fails, the popup keeps its last place.
void CityContentBox::Follow() {
  CityPoint* marker = m_cityPoint.get();
  RectTransform* rt = GetComponent<RectTransform>();
  RectTransform* parent = rt ? rt->parentRect() : nullptr;
  render::Camera* cam = MapCamera();
  if (!marker || !parent || !cam) return;
  Vec2 window = cam->WorldToScreenPoint(marker->transform().position());
  Vec2 local;
  if (parent->ScreenToLocal(window, &local)) rt->anchoredPosition = local;
}

void CityContentBox::Update() {
  if (isShowing) Follow();
}

void CityContentBox::OnUiLayout() {
  if (isShowing) Follow();
}

// ---- CityContentBoxController -------------------------------------------------------------------

void CityContentBoxController::Awake() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  // Reads the static instance at each call and captures nothing, so it holds no pointer to a
  // destroyed controller.
  BattleHooks::currentCityTitle = []() -> std::optional<std::pair<int, std::string>> {
    CityContentBox* box = instance ? instance->GetCurrentContentBox() : nullptr;
    if (!box || !box->txtLevelInfo || !box->txtCityName) return std::nullopt;
    return std::pair(box->orderNumber, box->txtCityName->text);
  };
}

void CityContentBoxController::OnDestroy() {
  // A duplicate turned away in Awake must not clear the live controller's instance and hook.
  if (instance.get() != this) return;
  instance.reset();
  BattleHooks::currentCityTitle = {};
}

// Makes the free popup current before it shows. Returns null when all are taken, including those
// still playing their closing tween.
CityContentBox* CityContentBoxController::GetContentBox() {
  for (const Ref<CityContentBox>& box : contentBoxs) {
    if (box && !box->isShowing) {
      currentContentBox = box;
      return box.get();
    }
  }
  return nullptr;
}

CityContentBox* CityContentBoxController::GetCurrentContentBox() {
  for (const Ref<CityContentBox>& box : contentBoxs) {
    if (box && box->isShowing) {
      currentContentBox = box;
      return box.get();
    }
  }
  return nullptr;
}

// Leaves the camera alone, unlike the two methods below. With a null keep, all showing popups
// close.
void CityContentBoxController::HideOtherContentBox(CityContentBox* keep) {
  for (const Ref<CityContentBox>& box : contentBoxs)
    if (box && box.get() != keep && box->isShowing) box->Close();
}

void CityContentBoxController::HideCurrentContentBox() {
  CityContentBox* current = currentContentBox.get();
  if (!current || !current->isShowing) return;
  current->Close();
  if (CameraController::instance) CameraController::instance->UnFocus();
}

void CityContentBoxController::HideAllContentBox() {
  if (CameraController::instance) CameraController::instance->UnFocus();
  for (const Ref<CityContentBox>& box : contentBoxs)
    if (box && box->isShowing) box->Close();
}

bool CityContentBoxController::IsActiveContenBox() const {
  return std::any_of(contentBoxs.begin(), contentBoxs.end(), [](const Ref<CityContentBox>& b) { return b && b->isShowing; });
}

void CityContentBoxController::Update() {
  // A marker that went away takes its popup with it.
  for (const Ref<CityContentBox>& box : contentBoxs)
    if (box && box->isShowing && !box->m_cityPoint) box->CloseNow();

  CityContentBox* current = currentContentBox.get();
  if (!current || !current->gameObject()->activeInHierarchy()) {
    // Without a visible popup there is nothing to close, so a half-finished press is forgotten.
    isClick = false;
    return;
  }
  if (MapUIAssistant* hud = MapUIAssistant::instance.get(); hud && hud->isShowLevelPage) return;
  for (const input::PointerInfo& p : input::Input::Pointers()) {
    if (p.pressedThisFrame) {
      if (p.onUi) return;
      Vec2 world = input::Input::ScreenToWorld(p.position);
      if (input::Physics2D::Raycast(world)) continue;  // a marker takes its own taps
      clickPos = world;
      isClick = true;
      press_.Press(p.position);
      // Remembered so that another finger's release does not finish this press.
      pressPointer_ = p.id;
    } else if (p.releasedThisFrame && isClick && p.id == pressPointer_) {
      if (ui::EventSystem::Raycast(p.position).object) continue;
      isClick = false;
      // A press that travelled 0.5 units was a drag of the map and leaves the popups open; one of
      // 0.1 closes them.
      if (press_.UnitsTo(p.position) < kTapSlop && IsActiveContenBox())
        HideAllContentBox();
    }
  }
}
