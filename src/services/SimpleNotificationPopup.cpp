/*
 * Builds a notice popup in code, then shows and hides it by switching its container while the root
 * stays active. Build sets the text, the container and the button's listener before it wakes the
 * root, so the popup is complete by the time it can be used through its instance.
 */
#include "services/SimpleNotificationPopup.h"

#include "core/Look.h"
#include "engine/ui/Ui.h"

using namespace engine;
using namespace engine::ui;

void SimpleNotificationPopup::Awake() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
}

void SimpleNotificationPopup::ShowNotification(const std::string& content) {
  if (Text* t = txtContent.get()) t->text = content;
  if (GameObject* c = container.get()) c->SetActive(true);
}

void SimpleNotificationPopup::Close() {
  if (GameObject* c = container.get()) c->SetActive(false);
}

GameObject* SimpleNotificationPopup::Build(GameObject* parent) {
  GameObject* root = kit::CanvasRoot("SimpleNotificationPopup", parent, 800, look::kUiLayer);
  root->SetActive(false);  // woken whole, once its fields are set
  GameObject* box = kit::FullBox(root, "container")->gameObject();
  look::PopupDim(box, "dim", 0.45f);
  RectTransform* panel = kit::CenterBox(box, "panel", {0, 0}, {600, 460});
  look::Picture(panel, "Panels/panel_plain");
  Text* content = kit::AddText(kit::CenterBox(panel->gameObject(), "txtContent", {0, 40}, {520, 240}), "", 36,
                                  look::kBodyInk, false, true);
  Button* ok = look::TextButton(panel->gameObject(), "btnClose", {0, -150}, {220, 90}, "Buttons/btn_pink_small",
                                 "Common", "txt_ok", 36);
  // Only the container starts hidden: the root must become active for Awake to run and register
  // the instance.
  box->SetActive(false);
  auto* popup = root->AddComponent<SimpleNotificationPopup>();
  popup->txtContent = content;
  popup->container = box;
  Ref<SimpleNotificationPopup> ref(popup);
  // The listener tests its Ref first, so a tap that comes after the popup is gone does nothing.
  ok->onClick.AddListener([ref] {
    if (ref) ref->Close();
  });
  root->SetActive(true);
  return root;
}
