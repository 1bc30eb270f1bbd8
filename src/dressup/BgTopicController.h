// The task's background picture behind the model, and the black layer that dims the scene
// during the final battle. One per scene (the first made). Main thread.
#pragma once
#include <functional>
#include <string>

#include "core/DynamicLoading.h"
#include "engine/render/Render.h"
#include "engine/task/Task.h"

class BgTopicController : public DynamicLoading {
 public:
  static inline engine::Ref<BgTopicController> instances;
  static constexpr float kBlackMaskAlpha = 0.6f;

  engine::Ref<engine::render::SpriteRenderer> bgSpriteRender;
  engine::Ref<engine::render::SpriteRenderer> blackMask;

  // Loads the picture from the content folder; a missing one leaves the background empty.
  engine::Task<void> InitBg(std::string filePath, std::function<void()> loadBgDone = {});
  engine::Task<void> ShowBlackMask();
  engine::Task<void> HideBlackMask();
  void RemoveBackGround();

  // The background object: the picture and the dimming layer over the whole view.
  static engine::GameObject* Build(engine::GameObject* parent);

 protected:
  void Awake() override;

 private:
  static engine::Task<void> InitBgRun(engine::Ref<BgTopicController> self, std::string filePath,
                                      std::function<void()> loadBgDone);
};
