/*
 * Builds the purchase question from UI objects under one root and passes the press of Buy or
 * Cancel to the caller's callback as true or false. root_ tracks the dialog on screen: Ask
 * replaces it, and a press or the destructor removes it. Dismissing does not call the callback;
 * only a press does.
 */
#include "sdk/billing/PurchaseConfirmDialog.h"

#include <memory>

#include "engine/loop/Loop.h"
#include "engine/ui/Ui.h"

namespace sdk {
namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;

namespace {
GameObject* Node(GameObject* parent, const char* name, float x, float y, float w, float h) {
  auto* go = GameObject::Create(name, parent);
  // Everything is centred, so x and y are offsets from the parent's middle. The two buttons at
  // -140 and 140, each 240 wide, leave a gap of 40 between them.
  ui::RectOf(go)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {w, h});
  return go;
}
ui::Text* Label(GameObject* parent, const char* name, float x, float y, float w, float h, const std::string& s, int size,
                Color c, bool bold = false) {
  auto* t = Node(parent, name, x, y, w, h)->AddComponent<ui::Text>();
  t->text = s;
  t->fontSize = size;
  t->color = c;
  t->bold = bold;
  return t;
}
}  // namespace

PurchaseConfirmDialog::~PurchaseConfirmDialog() { Dismiss(); }

void PurchaseConfirmDialog::Ask(const Product& product, std::function<void(bool)> answer) {
  // An earlier dialog has to go first, since root_ can track only one.
  Dismiss();
  auto* root = GameObject::Create("PurchaseDialog");
  root_ = root;
  auto* canvas = root->AddComponent<ui::Canvas>();
  canvas->sortingLayer = "Vfx";  // the store's sheet covers every screen
  canvas->sortingOrder = kSortingOrder;
  engine::DontDestroyOnLoad(root);
  auto* dim = GameObject::Create("Dim", root);
  ui::RectOf(dim)->Stretch();
  dim->AddComponent<ui::Image>()->color = Color::Rgba8(36, 18, 40, 190);
  auto* card = Node(dim, "Card", 0, 0, 600, 460);
  card->AddComponent<ui::Image>()->color = Color::Rgba8(255, 244, 247);
  Label(card, "Title", 0, 170, 540, 60, "Confirm your purchase", 38, Color::Rgba8(92, 44, 92), true);
  Label(card, "Product", 0, 80, 540, 60, product.id, 30, Color::Rgba8(92, 44, 92));
  Label(card, "Price", 0, 10, 540, 70, product.localizedPrice, 48, Color::Rgba8(232, 96, 140), true);
  Label(card, "Note", 0, -60, 540, 40, "Desktop test store: nothing is charged", 22, Color::Rgba8(120, 90, 120));

  // One answer only: the first press wins and the dialog goes.
  auto once = std::make_shared<std::function<void(bool)>>(std::move(answer));
  // Remembers which dialog these buttons belong to, as root_ may point to a later one by the time
  // of the press.
  engine::Ref<GameObject> self = root;
  auto press = [this, once, self](bool confirmed) {
    if (!*once) return;
    // Both buttons share this one callback, so emptying it disarms the other button too. It is
    // moved out before the call, so a press during the callback finds nothing.
    auto f = std::move(*once);
    *once = nullptr;
    if (root_ == self) Dismiss();
    // Called last, so a callback that asks again does not have its new dialog dismissed here.
    f(confirmed);
  };
  auto button = [&](const char* name, float x, const char* text, Color c, bool confirmed) {
    auto* go = Node(card, name, x, -160, 240, 90);
    go->AddComponent<ui::Image>()->color = c;
    Label(go, "Label", 0, 0, 240, 90, text, 34, Color::White(), true);
    go->AddComponent<ui::Button>()->onClick.AddListener([press, confirmed] { press(confirmed); });
  };
  button("Cancel", -140, "Cancel", Color::Rgba8(160, 130, 160), false);
  button("Buy", 140, "Buy", Color::Rgba8(232, 96, 140), true);
}

void PurchaseConfirmDialog::Dismiss() {
  // Without a current loop the object is not destroyed, only forgotten.
  if (auto* root = root_.get())
    if (engine::Loop::Current()) engine::Destroy(root);
  root_.reset();
}

}  // namespace sdk
