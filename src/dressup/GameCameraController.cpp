/*
 * Moves one orthographic camera between the dressing, face, preview and battle views by tweening
 * its local position and its orthographic size side by side. SetStartCamera picks the two
 * positions that depend on the role and has to run first: the face, dressing and preview moves
 * read startPos and zoomPos, which are zero until then. Running tweens are killed before new ones
 * start, so a move cut short carries on from where the camera stands. Without a camera the moves
 * do nothing, and zoomDone is not called.
 */
#include "dressup/GameCameraController.h"

#include "core/RYData.h"
#include "dressup/RyFashionModelController.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"

using namespace engine;

void GameCameraController::Awake() {
  if (!instance) instance = this;
}

Vec2 GameCameraController::StartPosFor(ModelType role) {
  switch (role) {
    case ModelType::Bride: return {0.927f, 0};
    case ModelType::Bridesmaid: return {0.98f, 0};
    case ModelType::Groom: return {0.98f, 0};
    case ModelType::Mom: return {0.979f, 0};
  }
  return {0.982f, 0};
}

Vec2 GameCameraController::ZoomPosFor(ModelType role) {
  switch (role) {
    case ModelType::Bride: return {-0.05f, 2.09f};
    case ModelType::Bridesmaid: return {0, 2.09f};
    case ModelType::Groom: return {0.0003f, 2.268f};
    case ModelType::Mom: return {-0.0001f, 1.902f};
  }
  return {-0.05f, 2.09f};
}

render::Camera* GameCameraController::Cam() const { return mainCamera.get(); }

// A new move replaces the one running, as the camera can only be in one place.
void GameCameraController::Stop() {
  // Kills under both targets, the camera and its object, so a tween bound to either one ends.
  if (render::Camera* c = Cam()) {
    Tweens::Kill(c);
    Tweens::Kill(c->gameObject());
  }
}

// Jumps without a tween and leaves the orthographic size as it is.
void GameCameraController::SetStartCamera(const RyFashionModelController& model) {
  startPos = StartPosFor(model.modelType);
  zoomPos = ZoomPosFor(model.modelType);
  if (render::Camera* c = Cam()) {
    Stop();
    c->transform().SetLocalPosition(startPos);
    c->transform().SetLocalZ(kCameraZ);
  }
}

void GameCameraController::ZoomToTaget(const RyFashionModelController&, std::function<void()> zoomDone) {
  if (render::Camera* c = Cam()) c->gameObject()->SetActive(true);
  // For the bride this ends at (-0.05, 2.09) with size 1.5, a view 3 units high that spans y 0.59
  // to 3.59.
  ZommCamera(zoomPos.x, zoomPos.y, kCameraZ, kFaceSize, std::move(zoomDone));
}

void GameCameraController::ZommCamera(float pos_x, float pos_y, float pos_z, float orthoSize,
                                      std::function<void()> zoomDone) {
  render::Camera* c = Cam();
  if (!c) return;
  Stop();
  c->transform().SetLocalZ(pos_z);
  Tweens::LocalMove(c->transform(), {pos_x, pos_y}, 0.4f).SetEase(Ease::Linear);
  Tween size = engine::ui::kit::OrthoSize(c, orthoSize, 0.4f).SetEase(Ease::Linear);
  if (zoomDone) size.OnComplete(std::move(zoomDone));
}

void GameCameraController::BackToNomal(std::function<void()> zoomDone) {
  render::Camera* c = Cam();
  if (!c) return;
  Stop();
  Tween size = engine::ui::kit::OrthoSize(c, kDressSize, 0.3f).SetEase(Ease::Linear);
  if (zoomDone) size.OnComplete(std::move(zoomDone));
  Tweens::LocalMove(c->transform(), startPos, 0.3f).SetEase(Ease::Linear);
}

void GameCameraController::ShowPreview() {
  render::Camera* c = Cam();
  if (!c) return;
  Stop();
  // Only x moves: for the bride from 0.927 to -0.05, while y keeps its dressing value.
  Tweens::LocalMoveX(c->transform(), zoomPos.x, 0.3f).SetEase(Ease::Linear);
  engine::ui::kit::OrthoSize(c, kPreviewSize, 0.3f).SetEase(Ease::Linear);
}

void GameCameraController::HidePreview() {
  render::Camera* c = Cam();
  if (!c) return;
  Stop();
  Tweens::LocalMove(c->transform(), startPos, 0.3f).SetEase(Ease::Linear);
  engine::ui::kit::OrthoSize(c, kDressSize, 0.3f).SetEase(Ease::Linear);
}

void GameCameraController::ShowBattleScreen() {
  render::Camera* c = Cam();
  if (!c) return;
  Stop();
  Tweens::LocalMoveY(c->transform(), 0.25f, 0.3f).SetEase(Ease::Linear);
  engine::ui::kit::OrthoSize(c, kPreviewSize, 0.3f).SetEase(Ease::Linear);
}
