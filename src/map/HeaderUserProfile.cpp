/*
 * Builds the badge in code and fills it from the saved profile. Build lays out the picture, ring,
 * level pill and tap area, then adds the component while its place is inactive. Activation lets
 * Awake claim the instance and the first OnEnable fill in avatar and level; later changes show
 * once UpdateAvatar or UpdateLevel is called.
 */
#include "map/HeaderUserProfile.h"

#include <string>

#include "core/Configs.h"
#include "core/Look.h"
#include "core/TGlobal.h"
#include "engine/task/Task.h"
#include "map/ProfileHooks.h"
#include "map/UserProfileAssistant.h"

using namespace engine;
using namespace engine::ui;

void HeaderUserProfile::Awake() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
}

void HeaderUserProfile::OnEnable() {
  // A second copy fails the instance test and loads nothing; later enables keep what the badge
  // already shows.
  if (!firstEnable_ || instance.get() != this) return;
  firstEnable_ = false;
  Forget(UpdateAvatar(), "badge avatar");
  UpdateLevel();
}

Task<void> HeaderUserProfile::UpdateAvatar() {
  if (Image* img = imgAvatar.get()) img->sprite = GetResourceSprite("avatar_" + UserInfo::avatar.Get());
  co_return;
}

void HeaderUserProfile::UpdateLevel() {
  // SaveLevel counts from 0, so a saved 0 shows as level 1.
  if (Text* t = txtLevel.get()) t->text = TGlobal::LevelText("txt_lv_x", Configs::SaveLevel + 1);
}

void HeaderUserProfile::Show() {
  if (GameObject* v = view.get()) v->SetActive(true);
}

void HeaderUserProfile::Hide() {
  if (GameObject* v = view.get()) v->SetActive(false);
}

void HeaderUserProfile::ClickToShowPopup() {
  if (ProfileHooks::showUserProfile) ProfileHooks::showUserProfile();
  else UserProfileAssistant::Open();
}

HeaderUserProfile* HeaderUserProfile::Build(GameObject* place) {
  if (!place) return nullptr;
  // A repeated call returns the badge already there instead of stacking a second view on the
  // place.
  if (auto* existing = place->GetComponent<HeaderUserProfile>()) return existing;
  RectTransform* viewRect = kit::FullBox(place, "view");
  GameObject* v = viewRect->gameObject();
  // The clear image shows nothing but gives the button a surface that receives taps.
  Image* hit = kit::AddImage(viewRect, Color::Clear());
  hit->raycastTarget = true;
  Button* button = v->AddComponent<Button>();
  look::AddPressScale(v);
  RectTransform* avatarRect = kit::CenterBox(v, "imgAvatar", {0, 4}, {92, 92});
  Image* avatar = kit::AddImage(avatarRect);
  avatar->preserveAspect = true;
  look::Picture(kit::CenterBox(v, "frame", {0, 4}, {104, 104}), "Profile/badge_ring");
  RectTransform* pill = kit::CenterBox(v, "level", {0, -44}, {92, 34});
  look::Picture(pill, "Profile/level_pill");
  Text* level = kit::AddText(kit::FullBox(pill->gameObject(), "txtLevel"), "", 22, Color::White(), true);

  // The fields are in place before the badge wakes, as a scene's are.
  bool wasActive = place->activeSelf();
  // OnEnable uses up firstEnable_ on its first run, so running it before the references are set
  // would leave the avatar and level empty.
  place->SetActive(false);
  auto* badge = place->AddComponent<HeaderUserProfile>();
  badge->view = v;
  badge->imgAvatar = avatar;
  badge->txtLevel = level;
  place->SetActive(wasActive);
  Ref<HeaderUserProfile> ref(badge);
  // The listener belongs to the button, not the badge, so it holds a Ref and does nothing once the
  // badge is gone.
  button->onClick.AddListener([ref] {
    if (ref) ref->ClickToShowPopup();
  });
  return badge;
}
