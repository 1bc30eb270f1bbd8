// Frame pacing and the device class: the low-device rule at its edges, the lowered resolution,
// what a low device writes to the settings, and the frame counter that only counts in debug.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/CoreTestKit.h"
#include "core/LockFps.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "sdk/device/Device.h"

namespace {

class LockFpsTest : public CoreTest {
 protected:
  // The fake goes into the services before any LockFps exists, and the test keeps its own pointer
  // to it, so memoryMB and screen can still be set before Make() starts the component.
  LockFpsTest() {
    device = std::make_shared<sdk::FakeDevice>();
    sdk::Services::Get().device = device;
  }
  // setResolution is static and outlives the fixture, while the lambda a test puts there refers to
  // that test's locals. Clearing it keeps a later test from calling into them.
  ~LockFpsTest() override { LockFps::setResolution = {}; }
  // The object stays inactive until each field is filled in, so the component starts with its
  // debug flag, clock and label in place. The frame at the end lets it start before the test looks
  // at it.
  LockFps* Make(bool isDebug = false, std::function<double()> realtime = {}) {
    auto* go = engine::GameObject::Create("LockFps");
    go->SetActive(false);
    auto* canvas = engine::GameObject::Create("canvasFps", go);
    auto* lock = go->AddComponent<LockFps>();
    lock->isDebug = isDebug;
    lock->realtime = std::move(realtime);
    lock->canvasFps = canvas;
    lock->txtFps = canvas->AddComponent<engine::ui::Text>();
    go->SetActive(true);
    loop.RunFrame();
    return lock;
  }
  std::shared_ptr<sdk::FakeDevice> device;
};

TEST_F(LockFpsTest, LowDeviceRule_AtTheMemoryAndShaderEdges) {
  struct Case { int memoryMB, shaderLevel; bool low; };
  // Memory of 3072 MB or less is enough by itself, even at shader level 50. Above that the shader
  // level decides: 35 is still low, 36 no longer is.
  for (Case c : {Case{3072, 50, true}, Case{3073, 35, true}, Case{3073, 36, false}, Case{1024, 20, true},
                 Case{8192, 50, false}}) {
    EXPECT_EQ(LockFps::IsLowDevice(c.memoryMB, c.shaderLevel), c.low) << c.memoryMB << " MB, level " << c.shaderLevel;
  }
}

TEST_F(LockFpsTest, LowResolution_KeepsTheAspectInWholeNumbers) {
  struct Case { ScreenResolution in, out; };
  // The last case shows the rounding: 1334 * 0.8 = 1067.2 is cut to 1067, and 599 agrees with a
  // width taken from that height, 1067 * 750 / 1334 = 599.9 cut down, not with 750 * 0.8 = 600.
  for (Case c : {Case{{1080, 2400}, {864, 1920}}, Case{{720, 1280}, {576, 1024}}, Case{{750, 1334}, {599, 1067}}}) {
    EXPECT_EQ(LockFps::LowResolution(c.in), c.out) << c.in.width << " x " << c.in.height;
  }
}

TEST_F(LockFpsTest, Start_OnALowDevice_LowersTheResolutionAndSaysSo) {
  struct Case { int memoryMB; bool low; };
  for (Case c : {Case{3072, true}, Case{3073, false}}) {
    SCOPED_TRACE(c.memoryMB);
    Configs::ResetToDefaults();
    lines.clear();
    device->memoryMB = c.memoryMB;
    device->screen = {1080, 2400, 0};
    // An empty optional tells "never asked" apart from any size that was asked for.
    std::optional<ScreenResolution> asked;
    LockFps::setResolution = [&](ScreenResolution r) { asked = r; };
    LockFps* lock = Make();
    EXPECT_EQ(Configs::IsLowDevice, c.low);
    EXPECT_FLOAT_EQ(Configs::Resulotion, c.low ? 0.8f : 1.0f);
    EXPECT_EQ(Logged("IsLowDevice"), c.low);
    if (c.low) {
      ASSERT_TRUE(asked);
      EXPECT_EQ(*asked, (ScreenResolution{864, 1920}));
    } else {
      EXPECT_FALSE(asked);
    }
    engine::Destroy(lock->gameObject());
    loop.RunFrame();
  }
}

TEST_F(LockFpsTest, FrameSettings_SixtyOneFramesWithoutVSync) {
  // Turned on first, so that finding it off afterwards proves the component did it.
  engine::render::SetVSync(true);
  Make();
  EXPECT_EQ(engine::render::TargetFrameRate(), 61);
  EXPECT_FALSE(engine::render::VSync());
}

TEST_F(LockFpsTest, FrameCounter_HiddenAndIdleWithoutDebug_CountsWithIt) {
  LockFps* quiet = Make(false);
  loop.RunSeconds(1.2);
  EXPECT_FALSE(quiet->canvasFps->activeSelf());
  EXPECT_EQ(quiet->m_FpsAccumulator, 0);
  EXPECT_EQ(quiet->m_CurrentFps, 0);
  EXPECT_EQ(quiet->txtFps->text, "");
  engine::Destroy(quiet->gameObject());
  loop.RunFrame();

  double wall = 0;
  LockFps* debug = Make(true, [&] { return wall; });
  EXPECT_TRUE(debug->canvasFps->activeSelf());
  debug->OnLowMemory();
  EXPECT_TRUE(Logged("Low Memory Auto Unload Assets"));
  // Frames 1/16 s of wall clock apart: a reading once more than half a second has passed.
  auto frame = [&](int i) {
    // Sixteenths are exact in binary, so the comparison with half a second has no rounding in it.
    // Frame 8 lands on 0.5 exactly, which is not yet more than half a second; frame 9, at 0.5625,
    // gives the first reading.
    wall = i / 16.0;
    loop.RunFrame();
  };
  for (int i = 1; i <= 8; ++i) frame(i);
  EXPECT_EQ(debug->txtFps->text, "") << "half a second has not passed yet";
  frame(9);
  EXPECT_NE(debug->txtFps->text.find(" FPS"), std::string::npos);
  // Frame 17, at 1.0625 s, is the first one past 1.0 s. Frames 10 to 17 are 8 frames, and 8 * 2 =
  // 16.
  for (int i = 10; i <= 17; ++i) frame(i);
  EXPECT_EQ(debug->txtFps->text, "16 FPS") << "8 frames in the second half second, doubled";
  EXPECT_EQ(debug->m_CurrentFps, 16);
}

}  // namespace
