// The loading screen: splash (global or by region), version label, the loading animation and a
// progress bar that fills in four seconds whatever the real work does. It also decides, late in
// the boot, which region's splash later launches show. Lives and dies with "Loading". Main thread.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

struct LoadingSplashDetect {
  std::string name;  // a label for the log
  bool status = false;
  std::string area;
};
BQ_JSON_FIELDS(LoadingSplashDetect, name, status, area)

// The remote region table (Configs::loading_splash_detect).
struct LoadingSplashData {
  int version = 0;
  std::vector<::LoadingSplashDetect> LoadingSplashDetect;
};
BQ_JSON_FIELDS(LoadingSplashData, version, LoadingSplashDetect)

struct SplashVector3 {
  float x = 0, y = 0, z = 0;
};
BQ_JSON_FIELDS(SplashVector3, x, y, z)

// A region's splash description.
struct LoadingSplash {
  std::string model, background;
  SplashVector3 modelPosition;
};
BQ_JSON_FIELDS(LoadingSplash, model, background, modelPosition)

// Cycles "Loading", "Loading.", ... while enabled.
class LoadingDots : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> label;
  std::string word = "Loading";

 protected:
  void Update() override;

 private:
  double elapsed_ = 0;
};

class LoadingScenes : public engine::Component {
 public:
  static inline engine::Ref<LoadingScenes> instance;
  static constexpr const char* kAppVersion = "0.1.0";
  static constexpr float kGlowEndX = 453;

  engine::Ref<engine::ui::Text> txtVersion;
  engine::Ref<LoadingDots> loadingAnimator;
  engine::Ref<engine::ui::Image> loadingBar;
  engine::Ref<engine::ui::Text> txt_percent;
  engine::Ref<engine::ui::RectTransform> vfxLoadingBar;
  engine::Ref<engine::ui::CanvasGroup> barGroup;
  engine::Ref<engine::ui::Text> txtError;
  engine::Ref<engine::ui::Image> background;
  engine::Ref<engine::ui::RectTransform> fatherModel;
  engine::Ref<engine::GameObject> global_model;
  std::optional<LoadingSplashData> loadingSplashData;
  std::optional<LoadingSplash> loadingSplash;
  engine::Ref<engine::GameObject> splash;

  engine::Task<void> InitData();
  engine::Task<void> FakeLoading();
  // Shows the region's splash (India or Indonesia) or keeps the global one; removes the cover.
  engine::Task<void> InitLoadingSplash(std::string name);
  // Decides Configs::CurrentRegion from the remote table and the stored country.
  void LoadLoadingSplashData();
  // A message over the bar when the boot has stopped.
  void ShowBootError(const std::string& what);

  // Builds the screen under a canvas object (the "Loading" scene's builder).
  static LoadingScenes* Build(engine::GameObject* canvas);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static engine::Task<void> Run(engine::Ref<LoadingScenes> self);
  static engine::Task<void> FakeLoadingRun(engine::Ref<LoadingScenes> self);
  static engine::Task<void> InitDataRun(engine::Ref<LoadingScenes> self);
  void KeepGlobalSplash();
};
