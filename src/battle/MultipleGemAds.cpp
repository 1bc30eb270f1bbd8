/*
 * Drives the multiplier sweep and builds its bar. Update advances a phase while the sweep runs,
 * PlaceArrow turns the phase into an arrow position and a segment, and PossitionChanged refreshes
 * the factor, texts and highlight when that segment changes. GetRewardClick ends the sweep and
 * returns the last factor. The owner calls StartAnimation first, since the previewed amounts come
 * from its reward.
 */
#include "battle/MultipleGemAds.h"

#include <algorithm>
#include <cmath>

#include "core/Configs.h"
#include "core/Look.h"
#include "core/TGlobal.h"
#include "engine/loop/Loop.h"

using namespace engine;
using namespace engine::ui;

int MultipleGemAds::FactorOf(int index) {
  switch (index) {
    case 1:
    case 5: return 3;
    case 2:
    case 4: return 4;
    case 3: return 5;
    default: return 2;
  }
}

// Setting segment_ to -1 makes the PlaceArrow call below report a change, so the texts show the
// new reward even when the arrow starts on the segment it last held.
void MultipleGemAds::StartAnimation(int reward) {
  tempReward = reward;
  sweeping_ = true;
  phase_ = 0;
  segment_ = -1;
  PlaceArrow();
}

void MultipleGemAds::PossitionChanged(int index) {
  int factor = FactorOf(index);
  multiValue = factor;
  // The product is taken in 64 bits and then clamped, so a large reward can't overflow int; 100 on
  // the middle segment shows 500.
  for (auto& t : rewardText)
    if (t) t->text = std::to_string(SavedInt::Clamp(int64_t{tempReward} * factor));
  std::string label = TGlobal::GetLocalizedString("Game", "txt_rewardx2") + " x" + std::to_string(factor);
  for (auto& t : txt_getXn)
    if (t) t->text = label;
  for (size_t i = 0; i < values.size(); ++i)
    if (GameObject* h = values[i].highlight.get()) h->SetActive(static_cast<int>(i) == index);
}

// multiValue stays as it was, so a repeated call gives the same factor. The panel also calls this
// just to halt the arrow when it closes.
int MultipleGemAds::GetRewardClick() {
  sweeping_ = false;
  return multiValue;
}

void MultipleGemAds::Update() {
  if (!sweeping_) return;
  // A full trip there and back is 2, or 2.4 seconds; fmod keeps the remainder, so 1.9 plus 0.25
  // goes on at 0.15 without a jump.
  phase_ = std::fmod(phase_ + static_cast<float>(GetTime().deltaTime) / kPassSeconds, 2.f);
  PlaceArrow();
}

void MultipleGemAds::PlaceArrow() {
  RectTransform* line = lineX.get();
  int n = static_cast<int>(values.size());
  if (!line || n == 0) return;
  float width = line->rect().w;
  float u = phase_ <= 1 ? phase_ : 2 - phase_;  // 0..1 across the bar
  if (RectTransform* a = arrow.get()) a->anchoredPosition.x = line->anchoredPosition.x + (u - 0.5f) * width;
  // With seven segments, u = 0.5 gives int(3.5) = 3, the middle one. At u = 1 the product is 7,
  // which the clamp brings back to 6.
  int index = std::clamp(static_cast<int>(u * static_cast<float>(n)), 0, n - 1);
  if (index != segment_) {
    segment_ = index;
    PossitionChanged(index);
  }
}

MultipleGemAds* MultipleGemAds::Build(GameObject* parent) {
  static constexpr int kSegments = 7;
  static constexpr float kWidth = 560, kSegment = kWidth / kSegments;
  RectTransform* root = kit::CenterBox(parent, "multipleGemAds", {0, 0}, {kWidth + 20, 120});
  GameObject* r = root->gameObject();
  auto* bar = r->AddComponent<MultipleGemAds>();
  RectTransform* line = kit::CenterBox(r, "lineX", {0, -16}, {kWidth, 54});
  kit::AddImage(line, Color::Rgba8(120, 40, 80, 90));
  static const Color kColours[] = {Color::Rgba8(247, 196, 214), Color::Rgba8(243, 158, 190), Color::Rgba8(236, 112, 160),
                                   Color::Rgba8(214, 64, 120), Color::Rgba8(236, 112, 160), Color::Rgba8(243, 158, 190),
                                   Color::Rgba8(247, 196, 214)};
  for (int i = 0; i < kSegments; ++i) {
    // The centres run from -240 through 0 to 240, in steps of 80.
    float x = -kWidth / 2 + kSegment * (static_cast<float>(i) + 0.5f);
    RectTransform* seg = kit::CenterBox(line->gameObject(), "segment_" + std::to_string(i), {x, 0}, {kSegment - 4, 48});
    kit::AddImage(seg, kColours[i]);
    RectTransform* glow = kit::CenterBox(seg->gameObject(), "highlight", {0, 0}, {kSegment + 6, 60});
    kit::AddImage(glow, Color::Rgba8(255, 226, 120, 140))->raycastTarget = false;
    glow->gameObject()->SetActive(false);
    Text* label = kit::AddText(kit::CenterBox(seg->gameObject(), "txtFactor", {0, 0}, {kSegment, 44}),
                                  "x" + std::to_string(FactorOf(i)), 28, i == 3 ? Color::White() : Color::Rgba8(110, 24, 64),
                                  true);
    (void)label;
    // Pushed in segment order, because PossitionChanged compares the position in values with the
    // segment index.
    bar->values.push_back({glow->gameObject()});
  }
  RectTransform* arrow = kit::CenterBox(r, "arrow", {-kWidth / 2, 34}, {44, 44});
  Image* arrowImage = look::Picture(arrow, "Icons/arrow_down");
  arrowImage->raycastTarget = false;
  bar->arrow = arrow;
  bar->lineX = line;
  return bar;
}
