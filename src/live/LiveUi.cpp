#include "live/LiveUi.h"

#include "core/CoreHooks.h"
#include "core/CoreUi.h"
#include "core/Currency.h"
#include "core/TGlobal.h"
#include "live/DailyMissionController.h"
#include "live/SpinWheelController.h"
#include "startup/LanguageLoader.h"

using namespace engine;
using namespace engine::ui;

namespace live {

void RegisterLiveUi() {
  SceneManager::RegisterPrefab(kDailyMissionAddress, [](GameObject* parent) { return DailyMissionController::Build(parent); });
  SceneManager::RegisterPrefab(kDailyMissionCardAddress,
                               [](GameObject* parent) { return DailyMissionController::BuildCard(parent); });
  SceneManager::RegisterPrefab(kDailySpinAddress, [](GameObject* parent) { return SpinWheelController::Build(parent); });
}

void FitText(Text* text, int maxFontSize, int minFontSize) {
  auto* rt = text ? text->GetComponent<RectTransform>() : nullptr;
  if (!rt) return;
  Vec2 box = rt->size();
  for (text->fontSize = maxFontSize; text->fontSize > minFontSize; text->fontSize -= 2) {
    Vec2 need = text->preferredSize();
    if (need.y <= box.y + 0.5f && need.x <= box.x + 0.5f) break;
  }
}

void LiveText::Refresh() {
  auto* text = GetComponent<Text>();
  if (!text) return;
  std::string s = TGlobal::GetLocalizedString(table, key);
  text->text = s.empty() ? key : s;
  FitText(text, maxFontSize);
}

void LanguageSubscription::Start(std::function<void()> onChange) {
  Stop();
  LanguageLoader* loader = LanguageLoader::instace.get();
  if (!loader) return;
  listener_ = loader->languageChanged.AddListener(std::move(onChange));
  loader_ = loader;
}

void LanguageSubscription::Stop() {
  if (LanguageLoader* loader = loader_.get()) loader->languageChanged.RemoveListener(listener_);
  loader_.reset();
}

void LiveText::OnEnable() {
  Refresh();
  Ref<LiveText> self(this);
  language_.Start([self] {
    if (self) self->Refresh();
  });
}

void MakePopupCanvas(GameObject* root, GameObject* parent) {
  if (parent) {
    RectOf(root)->Stretch();
    return;
  }
  Canvas* canvas = coreui::MakeCanvas(root, kPopupOrder);
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->sortingLayer = kPopupLayer;
}

GameObject* MakeFlyLayer(GameObject* go) {
  auto* canvas = go->AddComponent<Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingLayer = kPopupLayer;
  canvas->sortingOrder = kFlyOrder;
  return go;
}

void PendingGain::Set(int value, std::string type) {
  value_ = value > 0 ? value : 0;
  type_ = std::move(type);
}

void PendingGain::Land() {
  if (value_ <= 0) return;
  int value = value_;
  value_ = 0;
  Currency::RunCurrency(value, type_, 0.75f);
}

void Show(const Ref<GameObject>& go, bool on) {
  if (GameObject* g = go.get()) g->SetActive(on);
}

void SetInteractable(const Ref<GameObject>& go, bool on) {
  if (GameObject* g = go.get())
    if (auto* b = g->GetComponent<Button>()) b->interactable = on;
}

void PlaySound(const std::string& name) {
  if (CoreHooks::playSound) CoreHooks::playSound(name);
}

Tween FadeImage(Graphic* img, float to, float seconds) {
  return Tween::To<float>(Ref<Object>(img), [img] { return img->color.a; }, [img](float a) { img->color.a = a; }, to,
                          seconds);
}

Tween FadeGroup(CanvasGroup* group, float to, float seconds) { return Tween::Field(group, &CanvasGroup::alpha, to, seconds); }

Tween MoveAnchored(RectTransform* rt, Vec2 to, float seconds) {
  return Tween::To<Vec2>(Ref<Object>(rt), [rt] { return rt->anchoredPosition; },
                         [rt](Vec2 p) { rt->anchoredPosition = p; }, to, seconds);
}

Tween MoveAnchored(RectTransform* rt, int axis, float to, float seconds) {
  return Tween::To<float>(Ref<Object>(rt), [rt, axis] { return axis == 0 ? rt->anchoredPosition.x : rt->anchoredPosition.y; },
                          [rt, axis](float v) { (axis == 0 ? rt->anchoredPosition.x : rt->anchoredPosition.y) = v; }, to,
                          seconds);
}

Text* AddLabel(RectTransform* rt, const std::string& table, const std::string& key, int fontSize, Color color, bool bold) {
  Text* text = coreui::AddText(rt, "", fontSize, color, bold, true);
  auto* live = rt->gameObject()->AddComponent<LiveText>();
  live->table = table;
  live->key = key;
  live->maxFontSize = fontSize;
  live->Refresh();
  return text;
}

Button* AddLabelButton(RectTransform* rt, const std::string& picture, const std::string& table, const std::string& key,
                       int fontSize) {
  Button* button = coreui::AddPictureButton(rt, picture);
  Image* img = rt->gameObject()->GetComponent<Image>();
  img->preserveAspect = false;
  // One line high, so a longer language shrinks instead of wrapping.
  RectTransform* label = coreui::Box(rt->gameObject(), "label", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 3},
                                     {-24, fontSize * 1.5f});
  AddLabel(label, table, key, fontSize, Color::White());
  return button;
}

}  // namespace live
