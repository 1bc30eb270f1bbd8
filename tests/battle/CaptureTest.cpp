// The photo of the look: the watermark's size, place and clipping, the photo's name, the
// gallery permission and a failed save, and the shared PNG with its text and the waiting
// overlay that a silent share sheet must not leave up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "battle/BattleTestKit.h"
#include "sdk/device/Device.h"
#include "sdk/gallery/Gallery.h"
#include "startup/LoadingController.h"

using namespace engine;
using namespace engine::render;
using battletest::BattleTest;

namespace {

class CaptureTest : public BattleTest {
 protected:
  CaptureTest() {
    UseAnalytics(true);
    auto& s = sdk::Services::Get();
    s.gallery = gallery = std::make_shared<sdk::FakeGallery>();
    s.shareSheet = sheet = std::make_shared<sdk::FakeShareSheet>();
    s.device = device = std::make_shared<sdk::FakeDevice>();
    device->persistentDataPath = root_.string();
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (auto& e : analytics->events) n += e.name == name;
    return n;
  }
  // A 620 x 280 logo: opaque red on its left half, clear on its right half.
  static TexturePtr Logo() {
    TexturePtr t = Texture::Create(620, 280, "logo");
    for (int y = 0; y < 280; ++y)
      for (int x = 0; x < 310; ++x) t->SetPixel(x, y, {230, 20, 40, 255});
    return t;
  }
  static bool Red(Rgba8 c) { return c.r == 230 && c.g == 20 && c.b == 40; }
  GameObject* Waiting() {
    if (!waiting_) {
      waiting_ = GameObject::Create("waitingObj");
      DontDestroyOnLoad(waiting_.get());
      waiting_->SetActive(false);
      LoadingController::instances->waitingObj = waiting_;
    }
    return waiting_.get();
  }
  std::shared_ptr<sdk::FakeGallery> gallery;
  std::shared_ptr<sdk::FakeShareSheet> sheet;
  std::shared_ptr<sdk::FakeDevice> device;
  Ref<GameObject> waiting_;
};

TEST_F(CaptureTest, Watermark_Is980x442At50PixelsOnA1080Photo_AndLeavesClearPixelsAlone) {
  ASSERT_TRUE(OpenBattle());
  capture()->logo = Logo();
  TexturePtr photo = capture()->CapturePhoto(1080, 1920);
  ASSERT_TRUE(photo);
  ASSERT_EQ(photo->width(), 1080);
  // The block spans x 50..1029 and, from the bottom, 50..491: rows 1428..1869 from the top.
  EXPECT_TRUE(Red(photo->GetPixel(50, 1869)));
  EXPECT_TRUE(Red(photo->GetPixel(50, 1428)));
  EXPECT_TRUE(Red(photo->GetPixel(538, 1600))) << "the red half ends at 50 + 490";
  EXPECT_FALSE(Red(photo->GetPixel(541, 1600)));
  EXPECT_FALSE(Red(photo->GetPixel(49, 1600)));
  EXPECT_FALSE(Red(photo->GetPixel(50, 1870)));
  EXPECT_FALSE(Red(photo->GetPixel(50, 1427)));
  TexturePtr plain = capture()->CapturePhoto(1080, 1920);
  capture()->logo = nullptr;
  plain = capture()->CapturePhoto(1080, 1920);
  EXPECT_EQ(photo->GetPixel(800, 1600), plain->GetPixel(800, 1600)) << "the clear half shows the photo";
}

TEST_F(CaptureTest, Watermark_IsClippedToThePhoto_AndLeftOutAt100PixelsOrLess) {
  ASSERT_TRUE(OpenBattle());
  // Wide and short: the scaled logo is taller than the photo.
  capture()->logo = Logo();
  TexturePtr wide = capture()->CapturePhoto(1600, 300);
  ASSERT_TRUE(wide);
  EXPECT_TRUE(Red(wide->GetPixel(60, 0)));
  EXPECT_TRUE(Red(wide->GetPixel(60, 249)));
  EXPECT_FALSE(Red(wide->GetPixel(60, 250)));
  // A logo larger than the photo itself: nothing is written past its edges (here the margin
  // alone is wider than the photo).
  TexturePtr small = Texture::Create(40, 30, "small");
  CaptureController::AddLogo(small, *Logo());
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_FALSE(Red(small->GetPixel(x, y)));
  for (int w : {100, 60}) {
    TexturePtr narrow = capture()->CapturePhoto(w, 200);
    ASSERT_TRUE(narrow);
    bool any = false;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < w; ++x) any = any || Red(narrow->GetPixel(x, y));
    EXPECT_FALSE(any) << w << " px wide";
  }
}

TEST_F(CaptureTest, Save_AsksForThePermission_AndOpensTheSuccessPopupOnlyWhenStored) {
  ASSERT_TRUE(OpenBattle());
  EXPECT_EQ(CaptureController::PhotoName(), "Bouquet_Capture{0}_2024-03-10_12-00-00.jpg");
  // Refused: the permission popup, nothing saved.
  capture()->TakeScreenShot();
  ASSERT_TRUE(gallery->AnswerPermission(false));
  Frames(3);
  EXPECT_EQ(permissions, 1);
  EXPECT_EQ(gallery->calls, (std::vector<std::string>{"RequestReadPermission"}));

  struct Case {
    bool stored;
    int successes;
    bool notice;
  } cases[] = {{true, 1, false}, {false, 1, true}};
  for (const Case& c : cases) {
    gallery->calls.clear();
    lines.clear();
    capture()->TakeScreenShot();
    ASSERT_TRUE(gallery->AnswerPermission(true));
    Frames(3);
    ASSERT_EQ(gallery->calls, (std::vector<std::string>{"RequestReadPermission",
                                                       "SaveImage Bouquet Bouquet_Capture{0}_2024-03-10_12-00-00.jpg"}));
    ASSERT_GE(gallery->savedBytes.size(), 3u);
    EXPECT_EQ(gallery->savedBytes[0], 0xFF);
    EXPECT_EQ(gallery->savedBytes[1], 0xD8) << "a JPEG";
    EXPECT_FALSE(capture()->takePhotoCamera->gameObject()->activeSelf());
    gallery->CompleteSave(c.stored, c.stored ? "/pictures/Bouquet/x.jpg" : "");
    EXPECT_EQ(captureSuccess, c.successes);
    EXPECT_EQ(SimpleNoticePopup::instance->main->activeSelf(), c.notice);
    if (c.notice) {
      EXPECT_EQ(SimpleNoticePopup::instance->txtContent->text, "The photo could not be saved.");
      EXPECT_TRUE(Logged("Photo: the gallery did not store the photo"));
    }
  }
  EXPECT_EQ(Count("capture_result"), 3);
}

TEST_F(CaptureTest, Share_WritesAPng_WithTheInvitationAndLink_AndNeverLeavesTheOverlayUp) {
  ASSERT_TRUE(OpenBattle());
  GameObject* waiting = Waiting();
  std::string expected = (root_ / "shared img.png").string();

  // The sheet answers: the overlay goes with the answer.
  capture()->TakeScreenShotAndShare();
  EXPECT_TRUE(waiting->activeSelf());
  Frames(2);
  ASSERT_EQ(sheet->calls.size(), 1u);
  EXPECT_EQ(sheet->calls[0], "ShareFile " + expected + " | Play this game! | Look at my wedding style in Bouquet! " +
                                 Configs::localLinkStore());
  std::ifstream in(expected, std::ios::binary);
  std::string head(8, '\0');
  in.read(head.data(), 8);
  EXPECT_EQ(head, std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_TRUE(waiting->activeSelf());
  sheet->Complete();
  EXPECT_FALSE(waiting->activeSelf());
  EXPECT_EQ(Count("share_result"), 1);

  // A remote link wins; a sheet that never answers lets the overlay go after 5 s, and its late
  // answer hides nothing.
  Configs::firebaseLinkStore = "https://example.org/get";
  capture()->TakeScreenShotAndShare();
  Frames(2);
  ASSERT_EQ(sheet->calls.size(), 2u);
  EXPECT_NE(sheet->calls[1].find("Bouquet! https://example.org/get"), std::string::npos) << sheet->calls[1];
  loop.RunSeconds(4.8);
  EXPECT_TRUE(waiting->activeSelf());
  loop.RunSeconds(0.3);
  EXPECT_FALSE(waiting->activeSelf());
  EXPECT_TRUE(Logged("Photo: the share sheet did not answer in 5 s"));
  waiting->SetActive(true);  // someone else's wait
  sheet->Complete();
  EXPECT_TRUE(waiting->activeSelf());
}

}  // namespace
