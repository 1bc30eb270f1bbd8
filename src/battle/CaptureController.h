// The photo of the look. Both flows render the photo camera into a screen-sized picture and
// stamp the game's logo on it, 50 px from the lower-left corner (clipped to the picture; none on
// a picture 100 px wide or less). Saving asks for the gallery permission and stores a JPEG in
// the album named after the product ("<product>_Capture{0}_yyyy-MM-dd_HH-mm-ss.jpg": the gallery
// fills "{0}"); the success popup opens only when the gallery says it stored the photo.
// Sharing writes a PNG to "<persistent>/shared img.png" (replaced each time) and opens the share
// sheet under the waiting overlay, which goes when the sheet answers or after 5 s of game time,
// whichever comes first. Both flows are routines of this component. One per scene (a second
// copy destroys its own object). Main thread.
#pragma once
#include <string>

#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"

enum class CaptureState { Preview = 0, Finish = 1 };

class CaptureController : public engine::Component {
 public:
  static inline engine::Ref<CaptureController> instance;
  static constexpr const char* kLogoAddress = "Assets/Resources_moved/Photo/watermark.png";
  static constexpr const char* kSharedFile = "shared img.png";
  static constexpr const char* kShareSubject = "Play this game!";
  static constexpr int kLogoMargin = 50;
  static constexpr int kShareTimeoutMs = 5000;
  static constexpr int kSnapshotHeight = 476;

  // Scene data.
  engine::render::TexturePtr logo;
  engine::Ref<engine::render::Camera> takePhotoCamera;
  engine::Ref<engine::render::Camera> camModel;
  engine::Ref<engine::GameObject> flash;
  std::string filePath;
  engine::render::TexturePtr ss;
  CaptureState captureState = CaptureState::Preview;

  void TakeScreenShot();
  void TakeScreenShotAndShare();
  // Stamps watermark on image (lower-left, 50 px in), clipped to the image; returns image.
  static engine::render::TexturePtr AddLogo(engine::render::TexturePtr image, const engine::render::Texture& watermark);
  void Share();
  void CanOpenSetting(bool open);
  void CloseShare();
  void CaptureModel(const std::string& fileName);

  // The photo itself: the photo camera's view at this size with the watermark.
  engine::render::TexturePtr CapturePhoto(int width, int height);
  // "<product>_Capture{0}_<local time>.jpg".
  static std::string PhotoName();
  // True while a share waits for its answer (the waiting overlay is up for it).
  static bool SharePending() { return pendingShare_ != 0; }

  static CaptureController* Build(engine::GameObject* world);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static engine::Task<void> SaveRoutine(engine::Ref<CaptureController> self);
  static engine::Task<void> ShareRoutine(engine::Ref<CaptureController> self);
  static engine::Task<void> ShareTimeout(int ticket);
  static void EndShare(int ticket);
  void SetCamera(bool on);
  static inline int pendingShare_ = 0;
  static inline int shareTickets_ = 0;
};
