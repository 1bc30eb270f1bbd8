// The result panel's multiplier bar: an arrow sweeps to and fro over seven segments (x2, x3,
// x4, x5, x4, x3, x2); the segment under it sets the factor that the rewarded video would pay,
// shown on the bar's texts. The player's tap stops the arrow where it is. Main thread.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

// One segment of the bar.
struct DynamicRewardValue {
  engine::Ref<engine::GameObject> highlight;  // shown on the active segment
};

class MultipleGemAds : public engine::Component {
 public:
  // One pass of the arrow from end to end.
  static constexpr float kPassSeconds = 1.2f;

  int tempReward = 100;
  int multiValue = 2;
  // Scene data.
  engine::Ref<engine::ui::RectTransform> arrow;
  engine::Ref<engine::ui::RectTransform> lineX;
  std::vector<engine::Ref<engine::ui::Text>> rewardText;
  std::vector<DynamicRewardValue> values;
  std::vector<engine::Ref<engine::ui::Text>> txt_getXn;

  void StartAnimation(int reward);
  // The arrow entered segment index.
  void PossitionChanged(int index);
  // Stops the arrow and gives the factor it stopped on.
  int GetRewardClick();
  bool isSweeping() const { return sweeping_; }
  int segment() const { return segment_; }

  // The factor of a segment: 1 or 5 give 3, 2 or 4 give 4, 3 gives 5, any other 2.
  static int FactorOf(int index);

  static MultipleGemAds* Build(engine::GameObject* parent);

 protected:
  void Update() override;

 private:
  void PlaceArrow();
  bool sweeping_ = false;
  float phase_ = 0;  // 0..2: there and back
  int segment_ = -1;
};
