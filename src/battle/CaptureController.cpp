/*
 * Renders the photo camera to a texture, stamps the logo on it and passes the result to the
 * gallery or the share sheet. Both flows run as coroutines: switch the camera on, wait a frame,
 * capture, encode, switch it off, then hand over the bytes or the file. Since the component can be
 * destroyed during a wait, they hold a Ref and test it after the frame. The share overlay is
 * tracked by static tickets, so late answers do not need the component. CaptureModel is a
 * separate, synchronous path with its own camera.
 */
#include "battle/CaptureController.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "battle/BattleHooks.h"
#include "core/Configs.h"
#include "core/LogEvent.h"
#include "core/Look.h"
#include "core/SimpleNoticePopup.h"
#include "core/TGlobal.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "sdk/Services.h"
#include "sdk/device/Device.h"
#include "sdk/gallery/Gallery.h"
#include "startup/LoadingController.h"

using namespace engine;
using namespace engine::render;
namespace fs = std::filesystem;

void CaptureController::Awake() {
  // A second copy returns before claiming instance, so the first one stays the one in use.
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
}

void CaptureController::Start() {
  // A logo that is already set is kept and nothing is loaded.
  if (logo) return;
  Ref<CaptureController> self(this);
  // The Ref is passed as a parameter and not captured: a coroutine copies its parameters into its
  // frame, while captures live in the lambda object, which is gone once this statement ends.
  Forget(
      [](Ref<CaptureController> self) -> Task<void> {
        auto load = LoadTexture(kLogoAddress, true);
        TexturePtr texture = co_await std::move(load);
        if (!texture) Log::Warning("Photo: no watermark picture at " + std::string(kLogoAddress));
        // Tested again after the load, because the component may have been destroyed or given a
        // logo in the meantime.
        if (self && !self->logo) self->logo = std::move(texture);
      }(self),
      "photo watermark");
}

void CaptureController::OnDestroy() {
  // Only the owner clears instance; a duplicate being destroyed must not unregister the first
  // copy.
  if (instance.get() == this) instance.reset();
}

// ---- the picture ------------------------------------------------------------------------------

TexturePtr CaptureController::AddLogo(TexturePtr image, const Texture& watermark) {
  if (!image) return image;
  // Works in place on image's own pixels and returns the same pointer, so CapturePhoto can ignore
  // the result. If either picture has no readable pixels, the photo comes back unstamped.
  const uint8_t* src = watermark.pixels();
  if (!src) return image;
  int w = image->width(), h = image->height();
  int lw = watermark.width(), lh = watermark.height();
  uint8_t* dst = image->mutablePixels();
  if (!dst) return image;
  // The block's lower-left corner sits 50 px from the photo's lower-left corner; what would
  // fall outside the photo is left out.
  for (int ly = 0; ly < lh; ++ly) {
    // Row 0 is the top of the picture. With h 1280 and a logo 200 high, rows 1030 to 1229 are
    // written and 50 stay free below. A logo taller than h - 50 gives negative rows at its top,
    // which are skipped.
    int y = h - kLogoMargin - lh + ly;
    if (y < 0 || y >= h) continue;
    for (int lx = 0; lx < lw; ++lx) {
      int x = kLogoMargin + lx;
      if (x >= w) break;
      const uint8_t* s = src + (static_cast<size_t>(ly) * lw + lx) * 4;
      // Fully transparent logo pixels leave the photo as it is; the others replace the photo's
      // pixel whole, alpha included, without blending.
      if (s[3] == 0) continue;
      uint8_t* d = dst + (static_cast<size_t>(y) * w + x) * 4;
      d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = s[3];
    }
  }
  return image;
}

TexturePtr CaptureController::CapturePhoto(int width, int height) {
  Camera* cam = takePhotoCamera.get();
  if (!cam || width <= 0 || height <= 0) return nullptr;
  // The photo frames what the player sees, without the screen's buttons.
  if (Camera* main = Camera::main(); main && main != cam) {
    // Copied at every capture, since the main camera may have moved or zoomed since the last one.
    // Only position and orthographic size are taken; the background colour stays the photo
    // camera's own.
    cam->transform().SetPosition(main->transform().position());
    cam->orthographicSize = main->orthographicSize;
  }
  DrawList list;
  BuildDrawList(list);
  TexturePtr photo = RenderCameraToTexture(list, *cam, width, height);
  if (!photo) return nullptr;
  if (logo && logo->width() > 0 && width > 2 * kLogoMargin) {
    // The logo is scaled to the photo's width less both margins, keeping its proportions. At width
    // 720 that is 620, so a 400 by 100 logo becomes 620 by 155. A very flat logo can round down to
    // height 0 and is then left out.
    int lw = width - 2 * kLogoMargin;
    int lh = static_cast<int>(static_cast<float>(logo->height()) / static_cast<float>(logo->width()) * static_cast<float>(lw));
    if (lh > 0)
      if (TexturePtr scaled = TGlobal::ScaleTexture(*logo, lw, lh)) AddLogo(photo, *scaled);
  }
  return photo;
}

std::string CaptureController::PhotoName() {
  std::time_t t = static_cast<std::time_t>(Clock::LocalSeconds());
  std::tm tm{};
  // The seconds are already shifted to local time, so gmtime_r just splits them into fields;
  // localtime_r would apply the time zone a second time.
  gmtime_r(&t, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &tm);
  return Configs::productName + "_Capture{0}_" + stamp + ".jpg";
}

void CaptureController::SetCamera(bool on) {
  if (Camera* cam = takePhotoCamera.get()) cam->gameObject()->SetActive(on);
}

namespace {
int ScreenWidth() { return GetDisplay().windowWidth; }
int ScreenHeight() { return GetDisplay().windowHeight; }

// The device's data folder; empty when this build has none.
std::string DataFolder() {
  // Callers treat an empty result as "nowhere to write" and must test it before they build a path
  // to write to.
  auto device = sdk::Services::Get().device;
  return device ? device->PersistentDataPath() : std::string();
}

void ShowNotSaved() {
  if (SimpleNoticePopup* popup = SimpleNoticePopup::instance.get())
    popup->Show(TGlobal::GetLocalizedString("Game", "txt_photo_not_saved"));
}
}  // namespace

// ---- saving -----------------------------------------------------------------------------------

void CaptureController::TakeScreenShot() {
  // Logged before the gallery and permission checks, so it counts taps on the button, not stored
  // photos.
  LogEvent::capture_result(Configs::LevelIndex);
  auto gallery = sdk::Services::Get().gallery;
  if (!gallery) {
    Log::Warning("Photo: this build has no gallery");
    return;
  }
  Ref<CaptureController> self(this);
  // The answer may come after the component is gone, so self is tested before anything else.
  gallery->RequestReadPermission(sdk::Gallery::MediaKind::Images, [self](bool granted) {
    if (!self) return;
    if (!granted) {
      Log::Info("Photo: the gallery permission was refused");
      self->CanOpenSetting(true);
      return;
    }
    self->StartRoutine(SaveRoutine(self), "save photo");
  });
}

Task<void> CaptureController::SaveRoutine(Ref<CaptureController> self) {
  self->SetCamera(true);
  look::PlaySfx(Configs::str_sfx_take_photo);
  // Gives the camera that was just switched on a frame before the capture.
  co_await NextFrame();
  if (!self) co_return;
  self->ss = self->CapturePhoto(ScreenWidth(), ScreenHeight());
  std::string name = PhotoName();
  std::optional<std::string> jpeg = self->ss ? EncodeJpg(*self->ss) : std::nullopt;
  // Runs before the failure check, so the camera goes off whether or not the photo was made. The
  // texture is released here too, since the JPEG bytes are all that is needed from now on.
  self->SetCamera(false);
  self->ss.reset();
  auto gallery = sdk::Services::Get().gallery;
  if (!jpeg || !gallery) {
    Log::Error("Photo: the photo could not be made");
    ShowNotSaved();
    co_return;
  }
  std::vector<uint8_t> bytes(jpeg->begin(), jpeg->end());
  // The callback captures nothing, so it can run after this component has been destroyed.
  gallery->SaveImage(std::move(bytes), Configs::productName, name, [](bool ok, const std::string& path) {
    Log::Info("Photo: gallery answered " + std::string(ok ? "saved" : "not saved") + " at \"" + path + "\"");
    if (ok) {
      battle::ShowCaptureSuccess();
      return;
    }
    Log::Error("Photo: the gallery did not store the photo");
    ShowNotSaved();
  });
}

// Does not open any settings itself: true shows the permission popup, false does nothing.
void CaptureController::CanOpenSetting(bool open) {
  if (open) battle::ShowPermission();
}

// ---- sharing ----------------------------------------------------------------------------------

void CaptureController::TakeScreenShotAndShare() { StartRoutine(ShareRoutine(Ref<CaptureController>(this)), "share photo"); }

Task<void> CaptureController::ShareRoutine(Ref<CaptureController> self) {
  self->SetCamera(true);
  if (LoadingController* loading = LoadingController::instances.get()) loading->ShowWaiting("");
  co_await NextFrame();
  if (!self) co_return;
  self->ss = self->CapturePhoto(ScreenWidth(), ScreenHeight());
  std::string folder = DataFolder();
  // Set even when the folder is empty, but the test below then prevents writing and the flow ends
  // in the failure branch.
  self->filePath = (fs::path(folder) / kSharedFile).string();
  std::optional<std::string> png = self->ss ? EncodePng(*self->ss) : std::nullopt;
  bool written = false;
  if (png && !folder.empty()) {
    std::ofstream out(self->filePath, std::ios::binary | std::ios::trunc);
    out.write(png->data(), static_cast<std::streamsize>(png->size()));
    // A failed open or write leaves the stream in a failed state, so this one test covers opening,
    // writing and flushing. The stream closes at the end of the block, before the sheet is given
    // the file.
    written = bool(out.flush());
  }
  self->SetCamera(false);
  if (!written) {
    Log::Error("Photo: the picture to share could not be written to \"" + self->filePath + "\"");
    self->ss.reset();
    if (LoadingController* loading = LoadingController::instances.get()) loading->HideWaiting();
    co_return;
  }
  self->Share();
}

void CaptureController::Share() {
  std::string link = Configs::firebaseLinkStore.empty() ? Configs::localLinkStore() : Configs::firebaseLinkStore;
  std::string text = TGlobal::GetLocalizedString("LV", "txt_text_share") + " " + link;
  // Tickets start at 1, because 0 in pendingShare_ means no share is waiting. If share 2 starts
  // while 1 is unanswered, pendingShare_ becomes 2 and a later EndShare(1) does nothing.
  int ticket = ++shareTickets_;
  pendingShare_ = ticket;
  if (auto sheet = sdk::Services::Get().shareSheet) {
    sheet->ShareFile(filePath, kShareSubject, text, [ticket] { EndShare(ticket); });
  } else {
    Log::Warning("Photo: this build has no share sheet");
    EndShare(ticket);
  }
  // A sheet that never answers does not keep the player waiting.
  Forget(ShareTimeout(ticket), "share time-out");
  if (LoadingController* loading = LoadingController::instances.get())
    if (GameObject* area = loading->adsArea.get()) area->SetActive(true);
  // The sheet works from the file at filePath, so the texture is no longer needed.
  ss.reset();
  LogEvent::share_result(Configs::LevelIndex);
}

Task<void> CaptureController::ShareTimeout(int ticket) {
  // Started with Forget and carrying just the ticket, so it still ends the wait if the component
  // is destroyed. When the sheet has already answered, the ticket no longer matches and both steps
  // below are skipped.
  co_await Delay(kShareTimeoutMs);
  if (pendingShare_ == ticket) Log::Warning("Photo: the share sheet did not answer in 5 s");
  EndShare(ticket);
}

void CaptureController::EndShare(int ticket) {
  // Only the share still waiting hides the overlay: a late answer hides nothing.
  if (pendingShare_ != ticket) return;
  // Cleared at once, so a second answer for the same ticket stops at the test above.
  pendingShare_ = 0;
  if (LoadingController* loading = LoadingController::instances.get()) loading->HideWaiting();
}

// Repeats just the ads-area step of Share(); the pending ticket and the overlay are untouched.
void CaptureController::CloseShare() {
  if (LoadingController* loading = LoadingController::instances.get())
    if (GameObject* area = loading->adsArea.get()) area->SetActive(true);
}

// ---- the model's snapshot ---------------------------------------------------------------------

void CaptureController::CaptureModel(const std::string& fileName) {
  Camera* cam = camModel.get();
  if (!cam) return;
  cam->gameObject()->SetActive(true);
  Rect px = cam->pixelRect();
  int w = static_cast<int>(px.w), h = static_cast<int>(px.h);
  DrawList list;
  BuildDrawList(list);
  TexturePtr shot = w > 0 && h > 0 ? RenderCameraToTexture(list, *cam, w, h) : nullptr;
  // Switched off before the result is tested, so a failed render does not leave the camera on.
  cam->gameObject()->SetActive(false);
  if (!shot) return;
  // Scales to a fixed height and keeps the proportions: a shot 600 by 952 gives k = 0.5 and
  // becomes 300 by 476 before the crop.
  float k = static_cast<float>(kSnapshotHeight) / static_cast<float>(shot->height());
  TexturePtr scaled = TGlobal::ScaleTexture(*shot, static_cast<int>(static_cast<float>(shot->width()) * k), kSnapshotHeight);
  TexturePtr cropped = scaled ? TGlobal::Crop(*scaled) : nullptr;
  std::string folder = DataFolder();
  if (!cropped || folder.empty()) return;
  fs::path dir = fs::path(folder) / "Snapshots";
  std::error_code ec;
  // With an error_code the call does not throw, and an existing folder is no error. If the folder
  // cannot be made, SavePng fails and that is logged.
  fs::create_directories(dir, ec);
  // The name stays inside the folder.
  std::string name = fs::path(fileName).filename().string();
  if (name.empty() || name == "." || name == "..") return;
  if (!SavePng(*cropped, (dir / (name + ".png")).string())) Log::Error("Photo: the snapshot " + name + " was not written");
}

// ---- the scene object -------------------------------------------------------------------------

CaptureController* CaptureController::Build(GameObject* world) {
  GameObject* root = GameObject::Create("CaptureController", world);
  GameObject* camObj = GameObject::Create("TakePhotoCamera", root);
  auto* cam = camObj->AddComponent<Camera>();
  cam->backgroundColor = Color::Rgba8(244, 239, 233);
  cam->orthographicSize = 5;
  // Both cameras are built switched off and are turned on just around a capture.
  camObj->SetActive(false);
  GameObject* modelCamObj = GameObject::Create("CamModel", root);
  auto* modelCam = modelCamObj->AddComponent<Camera>();
  modelCam->orthographicSize = 5;
  modelCam->clearColor = false;
  modelCamObj->SetActive(false);
  auto* capture = root->AddComponent<CaptureController>();
  // The cameras are assigned after AddComponent, so Awake must not count on them.
  capture->takePhotoCamera = cam;
  capture->camModel = modelCam;
  return capture;
}
