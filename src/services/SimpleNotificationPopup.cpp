#include "services/SimpleNotificationPopup.h"

#include "core/CoreUi.h"
#include "services/UiKit.h"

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
  GameObject* root = uikit::CanvasRoot("SimpleNotificationPopup", parent, 800);
  root->SetActive(false);  // woken whole, once its fields are set
  GameObject* box = coreui::FullBox(root, "container")->gameObject();
  uikit::Dim(box, "dim", 0.45f);
  RectTransform* panel = coreui::CenterBox(box, "panel", {0, 0}, {600, 460});
  coreui::AddPicture(panel, "Panels/panel_plain");
  Text* content = coreui::AddText(coreui::CenterBox(panel->gameObject(), "txtContent", {0, 40}, {520, 240}), "", 36,
                                  uikit::kInk, false, true);
  Button* ok = uikit::TextButton(panel->gameObject(), "btnClose", {0, -150}, {220, 90}, "Buttons/btn_pink_small",
                                 "Common", "txt_ok", 36);
  box->SetActive(false);
  auto* popup = root->AddComponent<SimpleNotificationPopup>();
  popup->txtContent = content;
  popup->container = box;
  Ref<SimpleNotificationPopup> ref(popup);
  ok->onClick.AddListener([ref] {
    if (ref) ref->Close();
  });
  root->SetActive(true);
  return root;
}
