// The rewarded video end to end on the desktop stand-ins: a test screen asks for a video, the
// overlay shows over it (kept as a screenshot), the video completes on the frame clock and
// pays, and the revenue reaches events.jsonl.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Services.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "sdk/ads/AdOverlay.h"
#include "services/IronSourceController.h"
#include "services/ServicesTestKit.h"

namespace {
namespace ui = engine::ui;
namespace R = engine::render;

// These tests run the real path from IronSourceController through the desktop services to the
// file, with input and time supplied by the test.
class RewardedOverlayTest : public ServicesTest {
 protected:
  RewardedOverlayTest() {
    // The services set up by the base fixture are dropped first, so InstallDesktopServices starts
    // from an empty set.
    sdk::Services::Reset();
    // The tap positions and pixel reads below are given in this 750 by 1334 space.
    ui::SetScreen(ui::ScreenInfo::Letterboxed(750, 1334));
    R::InstallRenderStage(loop);
    bouquet::AppOptions options;
    options.headless = true;
    // The same directory is read back by EventLines(), so the services must write there.
    options.dataDir = dataDir;
    bouquet::InstallDesktopServices(options);
  }
  // A plain screen in the game's colours with a "watch" button.
  ui::Button* TestScreen() {
    auto* root = engine::GameObject::Create("TestScreen");
    root->AddComponent<ui::Canvas>();
    auto* bg = engine::GameObject::Create("Background", root);
    ui::RectOf(bg)->Stretch();
    bg->AddComponent<ui::Image>()->color = engine::Color::Rgba8(250, 226, 234);
    auto* btn = engine::GameObject::Create("btnWatch", root);
    // Anchored to the bottom centre, 160 up and 110 high, so the button's middle lies 160 + 55 =
    // 215 above the bottom edge.
    ui::RectOf(btn)->Set({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 160}, {420, 110});
    btn->AddComponent<ui::Image>()->color = engine::Color::Rgba8(120, 190, 120);
    auto* label = engine::GameObject::Create("Label", btn);
    ui::RectOf(label)->Stretch();
    auto* t = label->AddComponent<ui::Text>();
    t->text = "Watch for x2";
    t->fontSize = 36;
    return btn->AddComponent<ui::Button>();
  }
  std::vector<nlohmann::json> EventLines() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(dataDir + "/events.jsonl");
    // With exceptions off, a broken line becomes a discarded value instead of a throw; the
    // is_object check in the test then reports it.
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line, nullptr, false));
    return out;
  }
};

TEST_F(RewardedOverlayTest, VideoOverTestScreen_ShowsOverlayCompletesAndLogsRevenue) {
  auto* button = TestScreen();
  auto* ads = IronSourceController::EnsureCreated();
  // Initialisation is not awaited here; the loop carries it on until an ad is ready, which must
  // happen before ShowReward.
  engine::Forget(ads->InitIronSource());
  ASSERT_TRUE(loop.RunUntil([&] { return ads->IsRewardReady(); }, 600)) << "the desktop video loads";

  int paid = 0, closed = 0;
  button->onClick.AddListener([&] {
    // The first callback pays and the second reports a close without a reward, so a finished video
    // must give 1 and 0.
    ads->ShowReward("x2_cash", [&] { ++paid; }, [&] { ++closed; });
  });
  // Input counts y from the top, so the button's middle is at 1334 - 160 - 55 = 1119.
  engine::input::InputInjector::Tap(375, 1334 - 160 - 55);
  loop.RunSeconds(2);
  ASSERT_EQ(paid + closed, 0) << "the video is still playing";

  auto shot = R::RenderFrameToTexture(R::FrameList());
  ASSERT_TRUE(shot);
  std::string dir = std::string(BOUQUET_BUILD_DIR) + "/screenshots";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(R::SavePng(*shot, dir + "/rewarded_video_overlay.png"));
  // The card covers the middle; the dim darkens the test screen's pink around it.
  R::Rgba8 centre = shot->GetPixel(375, 600), corner = shot->GetPixel(20, 20);
  // The background's channels add up to 250 + 226 + 234 = 710, so a sum below 300 can only come
  // from the dim over it.
  EXPECT_LT(int(corner.r) + corner.g + corner.b, 300) << "the test screen is dimmed";
  EXPECT_NE(centre, shot->GetPixel(375, 1300)) << "the card stands over the screen";

  // With the two seconds above, 5.5 s have passed since the tap, enough for the video to finish
  // and pay.
  loop.RunSeconds(3.5);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(closed, 0);
  loop.RunFrames(2);
  EXPECT_FALSE(engine::Scenes().Find("AdOverlay")) << "the overlay went with the video";

  // Each flag stands for one record that must reach the file: the impression with its platform, a
  // revenue above zero, and the copy for the attribution service.
  bool impression = false, revenue = false, attributed = false;
  for (auto& e : EventLines()) {
    ASSERT_TRUE(e.is_object());
    std::string name = e.value("name", "");
    if (name == "ad_impression") impression = e["params"].value("ad_platform", "") == "ironSource";
    if (name == "Impression_Ads_Revenue") revenue = e["params"].value("value", 0.0) > 0;
    if (name == "ad_revenue" && e.value("service", "") == "attribution") attributed = true;
  }
  EXPECT_TRUE(impression);
  EXPECT_TRUE(revenue);
  EXPECT_TRUE(attributed);
}

TEST_F(RewardedOverlayTest, PlayerClosesEarly_NoRewardAndTheScreenHearsClosed) {
  auto* ads = IronSourceController::EnsureCreated();
  engine::Forget(ads->InitIronSource());
  ASSERT_TRUE(loop.RunUntil([&] { return ads->IsRewardReady(); }, 600));
  int paid = 0, closed = 0;
  ads->ShowReward("", [&] { ++paid; }, [&] { ++closed; });
  loop.RunSeconds(1);
  // The overlay's X, top-right of its card.
  engine::input::InputInjector::Tap(375 + 270, 667 - 330);
  // Waiting past the video's normal end shows that closing early also prevents a late reward, and
  // that the close is reported only once.
  loop.RunSeconds(6);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(closed, 1);
}

}  // namespace
