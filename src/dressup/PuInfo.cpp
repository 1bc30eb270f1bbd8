/*
 * Fills and animates the task popup in two steps: InnitInfoTask stores the task and loads its
 * cover, then ShowTaskInfo writes the texts from that stored task and opens the popup, so the
 * first has to come before the second. Body and backdrop are tweened separately, and each one's
 * running tween is killed before a new one starts. The coroutines hold a Ref to the popup and
 * check it again after each wait, since the scene may go meanwhile.
 */
#include "dressup/PuInfo.h"

#include "core/Configs.h"
#include "core/Look.h"
#include "core/TGlobal.h"
#include "dressup/DressupLoader.h"
#include "dressup/TutorialController.h"
#include "engine/tween/Tween.h"
#include "startup/LanguageLoader.h"
#include "core/Look.h"

using namespace engine;
using namespace engine::ui;

namespace {
// Falls back to the English text while there is no language loader.
std::string Localized(const RyLanguage& text) {
  LanguageLoader* loader = LanguageLoader::instace.get();
  return loader ? loader->GetLocalizeString(text) : text.en;
}
}  // namespace

void PuInfo::Awake() {
  if (instances && instances.get() != this) {
    Destroy(gameObject());
    return;
  }
  instances = this;
}

void PuInfo::OnDestroy() {
  // A destroyed duplicate must not clear the pointer to the registered popup.
  if (instances.get() == this) instances.reset();
  DynamicLoading::OnDestroy();
}

// Null when the root is missing or has no child; opening and closing then go without the scaling.
Transform* PuInfo::Body() const {
  RectTransform* root = main.get();
  GameObject* body = root && root->gameObject()->childCount() ? root->gameObject()->child(0) : nullptr;
  return body ? &body->transform() : nullptr;
}

bool PuInfo::isOpen() const {
  const RectTransform* root = main.get();
  return root && root->gameObject()->activeSelf();
}

void PuInfo::FitTitle(Text& title) {
  constexpr int kSmallest = 22;
  // Read once, before the first fit: a later read could take an already reduced size for the
  // largest.
  if (!titleFontSize_) titleFontSize_ = title.fontSize;
  look::FitText(&title, titleFontSize_, kSmallest);
}

Task<void> PuInfo::InnitInfoTask(RyTask* task) {
  ryTask = task;
  // LevelIndex counts from zero, so index 4 is shown as level 5.
  std::string level = TGlobal::LevelText("txt_lv_x", Configs::LevelIndex + 1);
  if (Text* t = txtUiLevel.get()) t->text = level;
  if (Text* t = txtLevel.get()) t->text = level;
  return InitRun(Ref<PuInfo>(this), task ? task->cover : std::string());
}

Task<void> PuInfo::InitRun(Ref<PuInfo> self, std::string cover) {
  if (!self || cover.empty()) co_return;
  auto load = dressup::LoadContentSprite(*self, cover, {}, true);
  render::SpritePtr sprite = co_await std::move(load);
  // Without a sprite the image keeps what it showed before.
  if (!self || !sprite) co_return;
  if (Image* img = self->imgCover.get()) {
    img->sprite = sprite;
    img->SetNativeSize();
  }
}

void PuInfo::ShowTaskInfo() {
  look::PlaySfx(Configs::str_sfx_popup_info);
  // With no task stored the old texts stay, but the popup still opens.
  if (ryTask) {
    if (Text* t = txtTitle.get()) {
      t->text = Localized(ryTask->name);
      FitTitle(*t);
    }
    if (Text* t = txtDescription.get()) {
      if (!descriptionFontSize_) descriptionFontSize_ = t->fontSize;
      t->text = Localized(ryTask->description);
      look::FitText(t, descriptionFontSize_);
    }
  }
  if (RectTransform* root = main.get()) root->gameObject()->SetActive(true);
  if (Image* m = mask.get()) {
    m->gameObject()->SetActive(true);
    Tweens::Kill(m);
    kit::FadeGraphic(m, kMaskAlpha, kMaskSeconds);
  }
  look::PlaySfx(Configs::str_sfx_popup_open);
  if (Transform* body = Body()) {
    Tweens::Kill(body->gameObject());
    Tweens::Scale(*body, 1.f, kOpenSeconds).SetEase(Ease::OutBack);
  }
}

void PuInfo::Close() {
  if (isClick) return;
  if (!Configs::IsFinishTut)
    if (TutorialController* tut = TutorialController::For("CloseInfoTaskClick")) Forget(tut->CloseInfoTaskClick(), "tutorial close");
  isClick = true;
  look::PlaySfx(Configs::str_sfx_button_tap);
  Forget(CloseRun(Ref<PuInfo>(this)), "task popup close");
}

Task<void> PuInfo::CloseRun(Ref<PuInfo> self) {
  Transform* body = self->Body();
  if (body) {
    Tweens::Kill(body->gameObject());
    // The backdrop starts to fade only after the shrink has ended, so a full close takes 0.35 +
    // 0.2 = 0.55 s.
    Tween shrink = Tweens::Scale(*body, 0.f, kCloseSeconds).SetEase(Ease::InBack);
    co_await shrink;
  }
  if (!self) co_return;
  if (Image* m = self->mask.get()) {
    Tweens::Kill(m);
    Tween fade = kit::FadeGraphic(m, 0.f, kMaskSeconds);
    co_await fade;
  }
  if (!self) co_return;
  if (RectTransform* root = self->main.get()) root->gameObject()->SetActive(false);
  if (Image* m = self->mask.get()) m->gameObject()->SetActive(false);
  // Close accepts taps again only from here, once root and backdrop are both inactive.
  self->isClick = false;
}
