/*
 * Sets the frame pace, lowers the resolution on weak devices, logs low-memory events and can show
 * a frame counter. Awake applies the frame settings; Start checks the device, subscribes to system
 * events and opens the first measuring period, which Update then closes and renews.
 */
#include "core/LockFps.h"

#include <SDL_events.h>

#include "core/Configs.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/render/Render.h"
#include "sdk/Services.h"
#include "sdk/device/Device.h"

using namespace engine;

bool LockFps::IsLowDevice(int memoryMB, int shaderLevel) {
  // One weak value is enough: plenty of memory does not make up for a low shader level.
  return memoryMB <= kLowMemoryMB || shaderLevel <= kLowShaderLevel;
}

ScreenResolution LockFps::LowResolution(ScreenResolution current) {
  // Avoids dividing by a zero height below.
  if (current.height <= 0) return current;
  int height = static_cast<int>(static_cast<float>(current.height) * kLowResolution);
  // Keeps the proportions in whole numbers: 1080 x 1920 brought down to a height of 1440 gets the
  // width 1440 * 1080 / 1920 = 810.
  return {height * current.width / current.height, height};
}

void LockFps::Awake() {
  if (!gameObject()->parent()) DontDestroyOnLoad(gameObject());
  // With vsync on, the display would set the pace instead of the target rate.
  render::SetVSync(false);
  render::SetTargetFrameRate(kTargetFrameRate);
  if (GameObject* c = canvasFps.get()) c->SetActive(isDebug);
}

void LockFps::Start() {
  auto& device = sdk::Services::Get().device;
  if (device && IsLowDevice(device->SystemMemoryMB(), device->GraphicsShaderLevel())) {
    Log::Info("IsLowDevice");
    Configs::IsLowDevice = true;
    Configs::Resulotion = kLowResolution;
    sdk::ScreenInfo s = device->Screen();
    ScreenResolution low = LowResolution({s.width, s.height});
    Log::Info("Screen resolution " + std::to_string(low.width) + " x " + std::to_string(low.height));
    if (setResolution) setResolution(low);
  }
  Ref<LockFps> self(this);
  eventListener_ = render::AddEventListener([self](const SDL_Event& e) {
    if (e.type == SDL_APP_LOWMEMORY && self) self->OnLowMemory();
  });
  m_FpsNextPeriod = Now() + fpsMeasurePeriod;
}

double LockFps::Now() const { return realtime ? realtime() : GetTime().realtimeSinceStartup; }

void LockFps::OnLowMemory() { Log::Info("Low Memory Auto Unload Assets"); }

void LockFps::Update() {
  if (!isDebug || input::Input::GetKeyDown("escape")) return;
  ++m_FpsAccumulator;
  double now = Now();
  if (now > m_FpsNextPeriod) {
    // Doubling suits a period of half a second: 30 frames counted show as 60.
    m_CurrentFps = m_FpsAccumulator * 2;
    m_FpsAccumulator = 0;
    // Advances from the planned end, not from now, so late frames do not make the periods drift.
    m_FpsNextPeriod += fpsMeasurePeriod;
    if (auto* t = txtFps.get()) {
      std::string text = display;
      if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(m_CurrentFps));
      t->text = text;
    }
  }
}

void LockFps::OnDestroy() {
  if (eventListener_) render::RemoveEventListener(eventListener_);
}
