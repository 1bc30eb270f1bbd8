/*
 * Shows the loading screen, settles which splash is seen, and then hands control to the boot.
 * Start launches Run, which waits for the splash to be decided and falls back to the global one on
 * an exception; only then does InitData wait half a second and call the LoadingController.
 * Configs::CurrentRegion links one launch to the next: it is read at the start, while
 * LoadLoadingSplashData rewrites it without touching the picture on screen. The coroutines hold a
 * Ref to the screen and test it before using the screen again after a wait, because the scene may
 * be gone by then.
 */
#include "startup/LoadingScenes.h"

#include <cmath>
#include <stdexcept>

#include "core/Configs.h"
#include "core/TGlobal.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"
#include "services/QWNativeCode.h"
#include "startup/APILoadingController.h"
#include "startup/LoadingController.h"

using namespace engine;
using namespace engine::ui;

namespace {
constexpr const char* kSplashData = "Assets/Resources_moved/Loading/LoadingSplashData/";
constexpr const char* kSplashModel = "Assets/Resources_moved/Loading/Model/";
constexpr const char* kSplashBackground = "Assets/Resources_moved/Loading/Background/";

// The packed model asset: a picture with its size and pivot.
struct SplashModelAsset {
  std::string type;
  std::string sprite;
  std::vector<float> size;
  std::vector<float> pivot;
};
BQ_JSON_FIELDS(SplashModelAsset, type, sprite, size, pivot)

Task<std::string> LoadTextOrThrow(std::string address) {
  // The address is a by-value parameter, so it lives in the coroutine frame and can still be used
  // in the error text after the wait.
  auto load = Assets::LoadText(address);
  std::optional<std::string> text = co_await std::move(load);
  if (!text) throw std::runtime_error("cannot read " + address);
  co_return std::move(*text);
}

// Reached on each way out of the splash choice while the screen lives: no regional splash,
// regional splash shown, or failure. A cover that is already gone is accepted.
void RemoveCover() {
  if (APILoadingController::instance) APILoadingController::instance->FadeAndDestroy();
}
}  // namespace

void LoadingDots::Update() {
  elapsed_ += GetTime().deltaTime;
  // One dot more every 0.4 s, starting again after three: at 1.0 s, 1.0 / 0.4 = 2.5 is cut to 2
  // and gives "Loading.."; at 1.6 s, 4 % 4 = 0 gives the bare word.
  if (label) label->text = word + std::string(static_cast<size_t>(elapsed_ / 0.4) % 4, '.');
}

void LoadingScenes::Awake() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
}

void LoadingScenes::Start() {
  // A duplicate turned away by Awake must not start a second boot.
  if (instance.get() != this) return;
  Forget(Run(Ref<LoadingScenes>(this)), "LoadingScenes");
}

void LoadingScenes::OnDestroy() {
  if (splash) Destroy(splash.get());
}

// Static with a Ref parameter, so the coroutine frame holds a testable reference instead of a bare
// this pointer.
Task<void> LoadingScenes::Run(Ref<LoadingScenes> self) {
  try {
    auto init = self->InitLoadingSplash(Configs::CurrentRegion.Get());
    co_await std::move(init);
  } catch (const std::exception& e) {
    // A region's pictures that cannot be loaded must not stop the game: the global splash stays.
    Log::Warning(std::string("Region splash: ") + e.what() + "; showing the global splash");
    if (!self) co_return;
    self->KeepGlobalSplash();
  }
  if (!self) co_return;
  Forget(self->InitData(), "LoadingScenes.InitData");
}

// Puts the global splash back from whatever state InitLoadingSplash reached. Its own throws come
// before it changes the screen, so after those this mainly lifts the cover.
void LoadingScenes::KeepGlobalSplash() {
  if (splash) Destroy(splash.get());
  splash.reset();
  loadingSplash.reset();
  if (global_model) global_model->SetActive(true);
  if (background) background->color.a = 1;
  RemoveCover();
}

Task<void> LoadingScenes::InitLoadingSplash(std::string name) {
  // Keeps the part before the first dash: "India-North" gives "India". Without a dash the whole
  // name stays, so "ALL" remains "ALL" and takes the global branch below.
  std::string country = name.substr(0, name.find('-'));
  Pray::Log("Country " + country);
  if (country != "India" && country != "Indonesia") {
    RemoveCover();
    Pray::Log("Cannot find splash on data => Show global");
    co_return;
  }
  // Taken before the first wait. From here to the test of self, only locals and constants may be
  // used, since the screen can be destroyed during any of the loads.
  Ref<LoadingScenes> self(this);
  std::string descriptionAddress = std::string(kSplashData) + country + ".asset";
  auto loadDescription = LoadTextOrThrow(descriptionAddress);
  std::string descriptionText = co_await std::move(loadDescription);
  auto description = json::FromText<LoadingSplash>(descriptionText, descriptionAddress);
  if (!description) throw std::runtime_error(descriptionAddress + " is not a splash description");
  std::string modelAddress = std::string(kSplashModel) + description->model + ".prefab";
  auto loadModel = LoadTextOrThrow(modelAddress);
  std::string modelText = co_await std::move(loadModel);
  auto model = json::FromText<SplashModelAsset>(modelText, modelAddress);
  if (!model || model->sprite.empty()) throw std::runtime_error(modelAddress + " is not a model asset");
  // Exactly two numbers are accepted; any other count means the centre of the picture. The same
  // pivot goes to the sprite and to its box, so both agree on the point that modelPosition places.
  Vec2 pivot = model->pivot.size() == 2 ? Vec2{model->pivot[0], model->pivot[1]} : Vec2{0.5f, 0.5f};
  auto loadFigure = kit::LoadSprite(model->sprite, pivot);
  render::SpritePtr figure = co_await std::move(loadFigure);
  if (!figure) throw std::runtime_error("cannot load the picture " + model->sprite);
  std::string pictureAddress = std::string(kSplashBackground) + description->background + ".png";
  auto loadPicture = kit::LoadSprite(pictureAddress);
  render::SpritePtr picture = co_await std::move(loadPicture);
  if (!picture) throw std::runtime_error("cannot load the picture " + pictureAddress);
  // All loads are finished before the first visible change, so a load that fails leaves the global
  // splash whole.
  if (!self) co_return;

  loadingSplash = description;
  // Made transparent before the picture is swapped; the tween at the end brings it back to 1 in
  // 0.75 s.
  if (background) background->color.a = 0;
  if (global_model) global_model->SetActive(false);
  Vec2 size = model->size.size() == 2 ? Vec2{model->size[0], model->size[1]} : Vec2{figure->rect.w, figure->rect.h};
  GameObject* parent = fatherModel ? fatherModel->gameObject() : gameObject();
  RectTransform* rt = kit::Box(parent, "splash_model", {0.5f, 0.5f}, {0.5f, 0.5f}, pivot,
                                  {description->modelPosition.x, description->modelPosition.y}, size);
  Image* img = kit::AddImage(rt);
  img->sprite = figure;
  // Kept so that KeepGlobalSplash and OnDestroy can remove the figure.
  splash = rt->gameObject();
  if (background) background->sprite = picture;
  RemoveCover();
  if (background) {
    Image* bgImage = background.get();
    Tween::To<float>(Ref<Object>(bgImage), [bgImage] { return bgImage->color.a; },
                     [bgImage](float a) { bgImage->color.a = a; }, 1.f, 0.75f);
  }
}

Task<void> LoadingScenes::InitData() { return InitDataRun(Ref<LoadingScenes>(this)); }

Task<void> LoadingScenes::InitDataRun(Ref<LoadingScenes> self) {
  if (self->txtVersion)
    self->txtVersion->text = std::string("Ver ") + kAppVersion + "_" + QWNativeCode::GetValue();
  if (self->loadingAnimator) self->loadingAnimator->SetEnabled(true);
  co_await Delay(500);
  // The controller is looked up after the delay, and self is not used again, so the boot goes on
  // even if this screen has been destroyed in the meantime.
  if (LoadingController::instances) Forget(LoadingController::instances->InitializeRYDataAsync(), "InitializeRYDataAsync");
  else Log::Error("The boot stopped: the loading controller is missing");
}

Task<void> LoadingScenes::FakeLoading() { return FakeLoadingRun(Ref<LoadingScenes>(this)); }

Task<void> LoadingScenes::FakeLoadingRun(Ref<LoadingScenes> self) {
  // Without a bar the task ends at once. Otherwise it lasts about 4.25 s, a 0.25 s fade and a 4 s
  // fill, and whoever awaits it resumes when the bar is full.
  if (!self->barGroup || !self->loadingBar) co_return;
  Tween fade = Tween::Field(self->barGroup.get(), &CanvasGroup::alpha, 1.f, 0.25f);
  co_await fade;
  if (!self) co_return;
  if (self->vfxLoadingBar) {
    self->vfxLoadingBar->gameObject()->SetActive(true);
    RectTransform* glow = self->vfxLoadingBar.get();
    Tween::To<float>(Ref<Object>(glow), [glow] { return glow->anchoredPosition.x; },
                     [glow](float x) { glow->anchoredPosition.x = x; }, kGlowEndX, 4.f);
  }
  // Not awaited: the loop below follows the fill frame by frame. It ends on exact equality with 1,
  // so the tween's target must stay exactly 1.f.
  Tween::Field(self->loadingBar.get(), &Image::fillAmount, 1.f, 4.f);
  // Both references are tested again after each NextFrame, as either object may have been
  // destroyed in between.
  while (self && self->loadingBar && self->loadingBar->fillAmount != 1.f) {
    if (self->txt_percent)
      self->txt_percent->text = std::to_string(static_cast<int>(self->loadingBar->fillAmount * 100)) + "%";
    co_await NextFrame();
  }
}

void LoadingScenes::LoadLoadingSplashData() {
  try {
    std::string text = Configs::loading_splash_detect;
    if (!text.empty()) {
      auto parsed = json::FromText<LoadingSplashData>(text, "loading_splash_detect");
      if (!parsed) throw std::runtime_error("the region table is not valid JSON");
      loadingSplashData = parsed;
      // Only a table newer than the stored version decides anew: with 3 stored, version 3 leaves
      // CurrentRegion alone and version 4 goes on.
      if (Configs::SplashVersion < parsed->version) {
        std::string country = Configs::tempCountry;
        if (country.empty()) {
          // The country is still being asked: keep the table's version for a later launch.
          Configs::CurrentRegion = "ALL";
        } else {
          // Stored before the search, so when no region matches, the catch sets "ALL" and a later
          // call with the same version skips the search.
          Configs::SplashVersion = parsed->version;
          const ::LoadingSplashDetect* match = nullptr;
          // The first entry whose area contains the country wins, so the order of the table
          // matters. It is a substring test: "India" is found in "India-North".
          for (const auto& entry : parsed->LoadingSplashDetect)
            if (entry.area.find(country) != std::string::npos) {
              match = &entry;
              break;
            }
          if (!match) throw std::runtime_error("no region matches the country " + country);
          Pray::Log("final region area " + match->name);
          // The whole area is stored, not just the country; InitLoadingSplash later cuts it at the
          // first dash, so the country has to stand in front. A matched region with status off
          // gets the global splash.
          Configs::CurrentRegion = match->status ? match->area : std::string("ALL");
        }
      }
    }
    Pray::Log("Configs.CurrentRegion " + Configs::CurrentRegion.Get());
  } catch (const std::exception& e) {
    Pray::Log("No data found, use global");
    Log::Info(std::string("Region splash: ") + e.what());
    Configs::CurrentRegion = "ALL";
  }
}

void LoadingScenes::ShowBootError(const std::string& what) {
  if (loadingAnimator) loadingAnimator->SetEnabled(false);
  if (txtError) {
    txtError->text = "The game could not start.\n" + what;
    // Build hides the label's parent box, not the label, so the parent is what must be switched
    // on.
    if (GameObject* box = txtError->gameObject()->parent()) box->SetActive(true);
  }
}

LoadingScenes* LoadingScenes::Build(GameObject* canvas) {
  // Awake reads none of the view's fields, so they can be filled after the component is added;
  // they must be set before Start runs.
  auto* view = canvas->AddComponent<LoadingScenes>();
  RectTransform* bg = kit::FullBox(canvas, "background");
  view->background = kit::AddImage(bg);
  kit::SetSpriteFrom(view->background.get(), std::string(kSplashBackground) + "bg_global.png");

  RectTransform* logo = kit::CenterBox(canvas, "logo", {0, 467}, {620, 280});
  kit::SetSpriteFrom(kit::AddImage(logo), "Assets/Resources_moved/Loading/logo.png");

  RectTransform* father = kit::FullBox(canvas, "fatherModel");
  view->fatherModel = father;
  // The pivot is at the bottom centre, so the position is that of the feet: the box spans from
  // -560 to 340 around the parent's centre.
  RectTransform* model = kit::Box(father->gameObject(), "global_model", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0},
                                     {0, -560}, {520, 900});
  kit::SetSpriteFrom(kit::AddImage(model), std::string(kSplashModel) + "model_global.png");
  view->global_model = model->gameObject();

  // The bar, under a group that starts transparent.
  RectTransform* barArea = kit::CenterBox(canvas, "loadingBarArea", {0, -598}, {620, 56});
  view->barGroup = barArea->gameObject()->AddComponent<CanvasGroup>();
  view->barGroup->alpha = 0;
  kit::SetSpriteFrom(kit::AddImage(kit::FullBox(barArea->gameObject(), "frame")),
                        "Assets/Resources_moved/Sprites/Progress/loading_bar_frame.png");
  Image* fill = kit::AddImage(kit::FullBox(barArea->gameObject(), "loadingBar"));
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillAmount = 0;
  kit::SetSpriteFrom(fill, "Assets/Resources_moved/Sprites/Progress/loading_bar_fill.png");
  view->loadingBar = fill;
  // The glow travels kGlowEndX units; its track is stretched so that this spans the bar.
  constexpr float kInner = 596;
  // Starts 12 units in; the 620 wide bar less 12 on both sides gives the 596 of kInner.
  RectTransform* track = kit::Box(barArea->gameObject(), "glowTrack", {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
                                     {12, 0}, {kGlowEndX, 56});
  // 596 / 453 is about 1.32, so a glow moved to x = 453 in the track appears 596 units along the
  // bar.
  track->gameObject()->transform().SetLocalScale({kInner / kGlowEndX, 1});
  RectTransform* glow = kit::Box(track->gameObject(), "vfxLoadingBar", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f},
                                    {0, 0}, {90, 90});
  // The inverse scale, about 0.76, cancels the track's stretch and keeps the glow 90 units wide.
  glow->gameObject()->transform().SetLocalScale({kGlowEndX / kInner, 1});
  kit::SetSpriteFrom(kit::AddImage(glow), "Assets/Resources_moved/Sprites/Progress/bar_glow.png");
  glow->gameObject()->SetActive(false);
  view->vfxLoadingBar = glow;
  RectTransform* percent = kit::FullBox(barArea->gameObject(), "txt_percent");
  view->txt_percent = kit::AddText(percent, "0%", 26, Color::Rgba8(120, 28, 72), true, true);

  RectTransform* loadingLabel = kit::CenterBox(canvas, "loadingLabel", {0, -548}, {400, 40});
  Text* loadingText = kit::AddText(loadingLabel, "Loading", 28, Color::Rgba8(168, 64, 112), true, true);
  auto* dots = loadingLabel->gameObject()->AddComponent<LoadingDots>();
  dots->label = loadingText;
  // Stays off, showing plain "Loading", until InitDataRun enables it once the splash is settled.
  dots->SetEnabled(false);
  view->loadingAnimator = dots;

  RectTransform* version = kit::Box(canvas, "txtVersion", {0, 0}, {0, 0}, {0, 0}, {16, 14}, {718, 30});
  Text* versionText = kit::AddText(version, "", 18, Color::Rgba8(150, 90, 120), false, true);
  versionText->alignment = TextAnchor::LowerLeft;
  view->txtVersion = versionText;

  RectTransform* error = kit::CenterBox(canvas, "txtError", {0, -420}, {660, 150});
  auto* errorBack = kit::AddImage(error, Color::Rgba8(255, 255, 255, 225));
  (void)errorBack;
  RectTransform* errorLabel = kit::FullBox(error->gameObject(), "label");
  view->txtError = kit::AddText(errorLabel, "", 26, Color::Rgba8(190, 40, 70), true, true);
  error->gameObject()->SetActive(false);
  return view;
}
