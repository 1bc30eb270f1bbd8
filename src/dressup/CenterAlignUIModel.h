// A model's shadow under its feet and the anchors of its name box and score box, placed by the
// model's role. Main thread.
#pragma once
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

class RyFashionModelController;

class CenterAlignUIModel : public engine::Component {
 public:
  // Scene data; the boxes are optional (the final battle's).
  engine::Ref<engine::render::SpriteRenderer> shadow;
  engine::Ref<engine::ui::RectTransform> userInfo;
  engine::Ref<engine::GameObject> scoreBox;

  void SetShadow(const RyFashionModelController& model);
  void FadeToHiden();
  void ShowShadow();

  // The shadow object under a model (its sprite loads from the pack).
  static CenterAlignUIModel* Build(engine::GameObject* model);
  static constexpr const char* kShadowSprite = "Assets/Resources_moved/Sprites/Game/model_shadow.png";

 protected:
  std::unique_ptr<engine::Component> Clone() const override { return CloneOf(*this); }
  void RemapReferences(const engine::CopyMap& map) override {
    shadow = map(shadow);
    userInfo = map(userInfo);
    scoreBox = map(scoreBox);
  }
};
