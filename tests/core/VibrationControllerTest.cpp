// The item tap's haptic tick, and the player's vibration switch.
#include <gtest/gtest.h>

#include "core/CoreTestKit.h"
#include "core/VibrationController.h"
#include "sdk/device/Haptics.h"

namespace {

class VibrationControllerTest : public CoreTest {};

TEST_F(VibrationControllerTest, Haptic_PlaysTheSelectionTickUnlessSwitchedOff) {
  struct Case { bool switchedOff; std::vector<std::string> played; };
  for (const Case& c : {Case{false, {"selection"}}, Case{true, {}}}) {
    SCOPED_TRACE(c.switchedOff ? "vibration off" : "vibration on");
    auto haptics = std::make_shared<sdk::FakeHaptics>();
    sdk::Services::Get().haptics = haptics;
    // The switch lives in the prefs, so a value left by the earlier case would decide this one.
    // With no key stored the tick is expected; with 1 stored nothing may be played.
    prefs().DeleteAll();
    if (c.switchedOff) prefs().SetInt(VibrationController::kVibrationOffKey, 1);
    auto* go = engine::GameObject::Create("Vibration");
    go->AddComponent<VibrationController>();
    ASSERT_TRUE(VibrationController::instances);
    VibrationController::instances->Haptic();
    EXPECT_EQ(haptics->played, c.played);
    engine::Destroy(go);
    // The frame lets the destruction finish. The first controller is the one kept in instances, so
    // the old one has to be gone before the next case adds its own.
    loop.RunFrame();
  }
}

TEST_F(VibrationControllerTest, TheFirstControllerIsTheOneUsed) {
  auto* a = engine::GameObject::Create("A")->AddComponent<VibrationController>();
  engine::GameObject::Create("B")->AddComponent<VibrationController>();
  EXPECT_EQ(VibrationController::instances.get(), a);
  EXPECT_TRUE(engine::Scenes().Find("B")) << "later copies stay";
}

}  // namespace
