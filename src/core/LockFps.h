// Frame pacing and the device class, decided once per launch: vertical sync off and 61 frames a
// second; a device with at most 3072 MB of memory or a graphics level of at most 35 is low, and
// a low device renders at 0.8 of its screen's resolution. With isDebug the frame rate is shown.
// Lives for the whole run from the first scene on.
#pragma once
#include <functional>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

struct ScreenResolution {
  int width = 0, height = 0;
  bool operator==(const ScreenResolution&) const = default;
};

class LockFps : public engine::Component {
 public:
  static constexpr int kTargetFrameRate = 61;
  static constexpr int kLowMemoryMB = 3072;
  static constexpr int kLowShaderLevel = 35;
  static constexpr float kLowResolution = 0.8f;

  // Switches the screen to full screen at this resolution (the host draws frames at it and
  // scales them to the window). The request is logged either way.
  static inline std::function<void(ScreenResolution)> setResolution;

  bool isDebug = false;
  engine::Ref<engine::GameObject> canvasFps;
  engine::Ref<engine::ui::Text> txtFps;
  float fpsMeasurePeriod = 0.5f;
  int m_FpsAccumulator = 0;
  double m_FpsNextPeriod = 0;
  int m_CurrentFps = 0;
  std::string display = "{0} FPS";
  // The wall clock the counter measures by, in seconds; tests set their own. Empty: the loop's
  // realtimeSinceStartup.
  std::function<double()> realtime;

  static bool IsLowDevice(int memoryMB, int shaderLevel);
  // Height scaled by 0.8 (cut to a whole number), width kept in proportion (whole-number division).
  static ScreenResolution LowResolution(ScreenResolution current);
  // The platform's low-memory warning.
  void OnLowMemory();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  double Now() const;
  int eventListener_ = 0;
};
