/*
 * Builds the rewarded-video overlay as a tree of UI objects under one root and keeps it in step
 * with the running video. Open makes the tree and draws the first countdown, SetRemaining finds
 * the parts again by path, and Close drops the root. Between calls only the root reference and the
 * full length in seconds are kept. A tap on the close button just reports through the callback
 * given to Open; whoever drives the overlay must call Close.
 */
#include "sdk/ads/AdOverlay.h"

#include <cmath>
#include <cstdio>

#include "engine/loop/Loop.h"
#include "engine/ui/Ui.h"

namespace sdk {
namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;

namespace {
constexpr Color kDim = Color::Rgba8(36, 18, 40, 215);
constexpr Color kCard = Color::Rgba8(255, 244, 247);
constexpr Color kRose = Color::Rgba8(232, 96, 140);
constexpr Color kPlum = Color::Rgba8(92, 44, 92);
constexpr Color kTrack = Color::Rgba8(246, 208, 220);

ui::RectTransform* Place(GameObject* go, float x, float y, float w, float h) {
  // x, y: the box's centre in the parent's space, measured from its centre (y up).
  auto* rt = ui::RectOf(go);
  // Anchors and pivot all sit at the middle, so an edge is the centre plus half the size: the
  // header at y 330 with height 100 ends at 380, the top of the 760-high card.
  rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {w, h});
  return rt;
}
ui::Image* Box(GameObject* parent, const char* name, float x, float y, float w, float h, Color c) {
  auto* go = GameObject::Create(name, parent);
  Place(go, x, y, w, h);
  auto* img = go->AddComponent<ui::Image>();
  img->color = c;
  return img;
}
ui::Text* Label(GameObject* parent, const char* name, float x, float y, float w, float h, const std::string& text,
                int size, Color c, bool bold = false) {
  auto* go = GameObject::Create(name, parent);
  Place(go, x, y, w, h);
  auto* t = go->AddComponent<ui::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = c;
  t->bold = bold;
  return t;
}

// The placeholder "video": stripes that slide and a heart-coloured disc that bobs.
class PlaceholderVideo : public engine::Component {
 public:
  std::vector<ui::RectTransform*> stripes;
  ui::RectTransform* bob = nullptr;
  float width = 560;

 protected:
  void Update() override {
    float t = float(engine::GetTime().time);
    for (size_t i = 0; i < stripes.size(); ++i) {
      // Five stripes 140 apart fill the wrap length of 700 (560 + 140), so the row repeats without
      // a gap. Stripe 2 at one second: 280 + 90 = 370, less 350, gives x = 20. The jump from 350
      // back to -350 happens outside the 560-wide mask.
      float x = std::fmod(float(i) * 140 + t * 90, width + 140) - width / 2 - 70;
      stripes[i]->anchoredPosition.x = x;
    }
    if (bob) bob->anchoredPosition.y = 20 + 18 * std::sin(t * 3.0f);
  }
};
}  // namespace

AdOverlay::~AdOverlay() { Close(); }

void AdOverlay::Open(const std::string& placement, double seconds, std::function<void()> onPlayerClose) {
  // Without this a second Open would overwrite the only reference to an overlay that scene loads
  // don't remove.
  Close();
  seconds_ = seconds;
  auto* root = GameObject::Create("AdOverlay");
  root_ = root;
  auto* canvas = root->AddComponent<ui::Canvas>();
  canvas->sortingLayer = "Vfx";  // a video covers every screen, popups included
  canvas->sortingOrder = kSortingOrder;
  engine::DontDestroyOnLoad(root);

  // The dim blocks every tap on the game below.
  auto* dim = GameObject::Create("Dim", root);
  ui::RectOf(dim)->Stretch();
  dim->AddComponent<ui::Image>()->color = kDim;

  auto* card = Box(dim, "Card", 0, 0, 640, 760, kCard)->gameObject();
  Box(card, "Header", 0, 330, 640, 100, kRose);
  Label(card, "Title", 0, 330, 560, 80, "Rewarded video", 40, Color::White(), true);
  Label(card, "Placement", 0, 250, 560, 40, placement.empty() ? "Sponsored" : "Sponsored · " + placement, 24, kPlum);

  // The width must match PlaceholderVideo::width, which decides where the stripes wrap.
  auto* screen = Box(card, "Video", 0, 40, 560, 330, kPlum);
  screen->gameObject()->AddComponent<ui::RectMask2D>();
  auto* video = screen->gameObject()->AddComponent<PlaceholderVideo>();
  for (int i = 0; i < 5; ++i) {
    auto* s = Box(screen->gameObject(), "Stripe", 0, 0, 56, 330, Color::Rgba8(120, 64, 120));
    video->stripes.push_back(ui::RectOf(s->gameObject()));
  }
  auto* disc = Box(screen->gameObject(), "Bob", 0, 20, 120, 120, kRose);
  video->bob = ui::RectOf(disc->gameObject());
  Label(screen->gameObject(), "Caption", 0, -120, 520, 50, "Your ad here", 30, Color::White(), true);

  Box(card, "Track", 0, -170, 540, 24, kTrack);
  auto* bar = Box(card, "Progress", 0, -170, 540, 24, kRose);
  bar->type = ui::ImageType::Filled;
  bar->fillMethod = ui::FillMethod::Horizontal;
  bar->fillAmount = 0;
  Label(card, "Countdown", 0, -240, 560, 60, "", 34, kPlum, true);
  Label(card, "Hint", 0, -310, 560, 40, "Close now and the reward is lost", 24, kPlum);

  auto* close = Box(card, "Close", 270, 330, 72, 72, Color::Rgba8(255, 255, 255, 60));
  Label(close->gameObject(), "X", 0, 0, 72, 72, "X", 40, Color::White(), true);
  auto* button = close->gameObject()->AddComponent<ui::Button>();
  button->onClick.AddListener([onPlayerClose] {
    if (onPlayerClose) onPlayerClose();
  });
  SetRemaining(seconds, false);
}

void AdOverlay::SetRemaining(double seconds, bool completed) {
  // The paths below must match the names and nesting made in Open; a part that isn't found is
  // skipped.
  auto* root = root_.get();
  if (!root) return;
  if (auto* t = root->Find("Dim/Card/Countdown")) {
    char buf[64];
    // Seconds are rounded up, so 4.2 left reads "Reward in 5 s".
    if (completed) std::snprintf(buf, sizeof buf, "Reward earned!");
    else std::snprintf(buf, sizeof buf, "Reward in %d s", int(std::ceil(seconds)));
    t->GetComponent<ui::Text>()->text = buf;
  }
  // With a length of 5 and 2 left the bar is 0.6 full; a zero length shows a full bar instead of
  // dividing by zero.
  if (auto* p = root->Find("Dim/Card/Progress"))
    p->GetComponent<ui::Image>()->fillAmount = seconds_ > 0 ? float(1 - seconds / seconds_) : 1.f;
  if (completed)
    if (auto* h = root->Find("Dim/Card/Hint")) h->GetComponent<ui::Text>()->text = "Tap X to collect";
}

void AdOverlay::Close() {
  if (auto* root = root_.get()) {
    // With no current loop the object isn't destroyed, but the reference is still dropped, so a
    // repeated Close does nothing.
    if (engine::Loop::Current()) engine::Destroy(root);
  }
  root_.reset();
}

}  // namespace sdk
