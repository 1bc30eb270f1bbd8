// The name, avatar and score boxes of one model on the battle stage. They live on the
// battle's screen layer and stand wherever their model stands: the box's origin follows the
// model's feet on screen every frame, the name box above the head and the score box at the
// bottom of the screen. The score counts up in two steps while hearts stream from it.
// Main thread.
#pragma once
#include <string>

#include "core/DynamicLoading.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

class RyFashionModelController;
class UiParticleStream;

class UiUserModelInfo : public DynamicLoading {
 public:
  static constexpr float kScoreShownY = -590, kScoreHiddenY = -1000;
  static constexpr float kBoxSeconds = 0.25f;
  static constexpr float kRunSeconds = 0.76f;
  static constexpr int kRunHoldMs = 200;

  // Scene data.
  engine::Ref<engine::GameObject> infoBox;  // with a canvas group: name and avatar
  engine::Ref<engine::ui::RectTransform> scoreBox;
  engine::Ref<engine::ui::Text> txtName;
  engine::Ref<engine::ui::Text> txtScore;
  engine::Ref<engine::ui::Image> imgAvatar;
  engine::Ref<UiParticleStream> vfxHeartStream;
  engine::Ref<engine::GameObject> winObject;
  // The model the boxes stand over (the battle sets it).
  engine::Ref<RyFashionModelController> model;

  engine::Task<void> ShowInfo(std::string name, std::string avatarNumber);
  void ReShowInfoBox();
  engine::Task<void> ShowScoreBox();
  engine::Task<void> HideScoreBox();
  engine::Task<void> GetScoreAnim();
  engine::Task<void> RunScore(int score, int start);
  // The shown score; 0 (logged) when the text is not a whole number.
  int GetScoreFromText() const;
  void ShowWinner();
  void HideWinner();
  // Puts the box's origin under its model's feet now (also done every frame).
  void Follow();

  // One model's boxes under the battle's screen layer.
  static UiUserModelInfo* Build(engine::GameObject* parent, const std::string& name);

 protected:
  void Update() override { Follow(); }

 private:
  static engine::Task<void> RunScoreRun(engine::Ref<UiUserModelInfo> self, int score, int start);
  engine::Tween infoFade_;
  engine::Tween scoreMove_;
};

namespace battle {
// Shows avatar number n: the registered sprite "avatar_" + n, else the pack's picture of it
// (avatar 1 for a number the pack lacks).
void SetAvatar(engine::ui::Image* image, const std::string& number);
}  // namespace battle
