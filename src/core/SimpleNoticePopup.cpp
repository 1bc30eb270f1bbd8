/*
 * Provides a notice popup and an input blocker, each reached through a static instance set in
 * Awake. Build creates the blocker as the canvas's first child, and BlockCanvasUi relies on that
 * position, so nothing may be placed before it.
 */
#include "core/SimpleNoticePopup.h"

#include "engine/ui/Ui.h"

using namespace engine;

void SimpleNoticePopup::Awake() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
}

void SimpleNoticePopup::Show(const std::string& content) {
  if (auto* t = txtContent.get()) t->text = content;
  if (GameObject* m = main.get()) m->SetActive(true);
}

void UICanvasMask::Awake() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
}

GameObject* UICanvasMask::Build() {
  GameObject* root = GameObject::Create("UICanvasMask");
  ui::Canvas* canvas = engine::ui::kit::MakeCanvas(root, 900);
  canvas->sortingLayer = "UI";
  ui::Image* blocker = engine::ui::kit::AddImage(engine::ui::kit::FullBox(root, "blocker"), Color::Clear());
  // The image is fully transparent but still a raycast target, so once active it catches pointers
  // without being seen.
  blocker->raycastTarget = true;
  blocker->gameObject()->SetActive(false);
  root->AddComponent<UICanvasMask>();
  return root;
}

void UICanvasMask::BlockCanvasUi(bool on) {
  if (gameObject()->childCount() > 0) gameObject()->child(0)->SetActive(on);
}
