#include "core/SimpleNoticePopup.h"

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

void UICanvasMask::BlockCanvasUi(bool on) {
  if (gameObject()->childCount() > 0) gameObject()->child(0)->SetActive(on);
}
