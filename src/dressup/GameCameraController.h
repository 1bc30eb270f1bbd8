// The "Game" scene's orthographic camera: the full-figure dressing view, the close view of the
// face for make-up and the slightly wider preview, framed by the model's role. Every camera
// move is linear. One per scene (the first made). Main thread.
#pragma once
#include <functional>

#include "core/RYData.h"

#include "engine/math/Math.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"

class RyFashionModelController;

class GameCameraController : public engine::Component {
 public:
  static inline engine::Ref<GameCameraController> instance;
  static constexpr float kCameraZ = -10;
  static constexpr float kDressSize = 5, kFaceSize = 1.5f, kPreviewSize = 5.2f;

  engine::Ref<engine::render::Camera> mainCamera;
  engine::Vec2 startPos{0, 0};  // the dressing view (z is always kCameraZ)
  engine::Vec2 zoomPos{0, 0};   // the make-up view

  void SetStartCamera(const RyFashionModelController& main_model_Controller);
  void ZoomToTaget(const RyFashionModelController& main_model_Controller, std::function<void()> zoomDone = {});
  void ZommCamera(float pos_x, float pos_y, float pos_z, float orthoSize, std::function<void()> zoomDone = {});
  void BackToNomal(std::function<void()> zoomDone = {});
  void ShowPreview();
  void HidePreview();
  void ShowBattleScreen();

  // The views of a role: dressing x (y 0) and the face.
  static engine::Vec2 StartPosFor(ModelType role);
  static engine::Vec2 ZoomPosFor(ModelType role);

 protected:
  void Awake() override;

 private:
  engine::render::Camera* Cam() const;
  void Stop();
};
