// The region splash: deciding the region for later launches and showing it.
#include "BootTestKit.h"
#include "startup/LoadingScenes.h"

using namespace boottest;

namespace {
// The area differs from the name on purpose, so a test can tell which of the two ends up as the
// region.
constexpr const char* kTable = R"({"version":2,"LoadingSplashDetect":[
  {"name":"India - Delhi","status":true,"area":"India-Delhi"},
  {"name":"Vietnam","status":false,"area":"Vietnam"}]})";
}

// The stored version marks a table as already decided. While it equals the table's version, the
// region stays as it is, even if the country has changed since.
TEST_F(BootTest, LoadLoadingSplashData_DecidesTheRegionOncePerTableVersion) {
  struct Case {
    const char* name;
    const char* table;
    const char* country;
    // -1 stands for no decision so far.
    int storedVersion;
    const char* regionBefore;
    const char* region;
    int version;
  };
  // "India" matches the entry named "India - Delhi", so the names need not be equal. A
  // switched-off or absent entry is still a decision and stores version 2. With an unknown country
  // the region becomes ALL but the version stays -1, leaving the decision open for a later launch.
  // An empty table keeps the old region, whereas a broken one resets it to ALL.
  const Case cases[] = {
      {"matching entry", kTable, "India", -1, "", "India-Delhi", 2},
      {"same version again", kTable, "Vietnam", 2, "India-Delhi", "India-Delhi", 2},
      {"entry switched off", kTable, "Vietnam", -1, "", "ALL", 2},
      {"no entry matches", kTable, "Chile", -1, "", "ALL", 2},
      {"country not known yet keeps the version", kTable, "", -1, "", "ALL", -1},
      {"empty table changes nothing", "", "India", -1, "Indonesia", "Indonesia", -1},
      {"broken table", "{\"version\":", "India", -1, "India", "ALL", -1},
  };
  auto* view = engine::GameObject::Create("ls")->AddComponent<LoadingScenes>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Prefs::Get().DeleteAll();
    Configs::loading_splash_detect = c.table;
    Configs::tempCountry = c.country;
    Configs::SplashVersion = c.storedVersion;
    Configs::CurrentRegion = c.regionBefore;
    view->LoadLoadingSplashData();
    EXPECT_EQ(Configs::CurrentRegion.Get(), c.region);
    EXPECT_EQ(Configs::SplashVersion, c.version);
  }
}

TEST_F(BootTest, RegionSplash_ShowsTheRegionsFigureAndRemovesTheCover) {
  // The description is found under "India" although the region is "India-Delhi": the area after
  // the hyphen is not part of the file name.
  Write(root / "Assets/Resources_moved/Loading/LoadingSplashData/India.asset",
        R"({"model":"model_india","background":"bg_india","modelPosition":{"x":0,"y":-560,"z":0}})");
  Write(root / "Assets/Resources_moved/Loading/Model/model_india.prefab",
        R"({"type":"Image","sprite":"Assets/Resources_moved/Loading/Model/model_india.png","size":[520,900],"pivot":[0.5,0]})");
  // Tiny PNGs stand in for the pictures.
  const unsigned char png[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
                               0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
                               0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78,
                               0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF, 0x89, 0x99,
                               0x3D, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  // The length is passed explicitly because the data contains zero bytes, at which a plain C
  // string would end.
  std::string bytes(reinterpret_cast<const char*>(png), sizeof png);
  Write(root / "Assets/Resources_moved/Loading/Model/model_india.png", bytes);
  Write(root / "Assets/Resources_moved/Loading/Background/bg_india.png", bytes);
  // Region and files must be in place before the boot starts, since the splash is chosen during
  // it.
  Configs::CurrentRegion = "India-Delhi";
  StartBoot();
  // The instance is tested first because the loading view does not exist yet when the waiting
  // begins.
  ASSERT_TRUE(RunUntil([&] { return LoadingScenes::instance && LoadingScenes::instance->splash; }, 300));
  auto* view = LoadingScenes::instance.get();
  EXPECT_FALSE(view->global_model->activeSelf());
  ASSERT_TRUE(view->loadingSplash);
  EXPECT_EQ(view->loadingSplash->background, "bg_india");
  ASSERT_TRUE(RunUntil([&] { return !APILoadingController::instance->mask; }, 60));
  // Leaves time for the background to reach full opacity once the cover is gone.
  L().RunSeconds(1);
  EXPECT_FLOAT_EQ(view->background->color.a, 1.f);
}

TEST_F(BootTest, RegionSplash_MissingPicturesFallBackToTheGlobalSplash) {
  struct Case {
    const char* region;
    // False: the region has no description file. True: there is one, but it names a model and a
    // background that were never written. Both must end in the global splash.
    bool description;
  };
  for (Case c : {Case{"Indonesia", false}, Case{"India", true}}) {
    SCOPED_TRACE(c.region);
    // Each case boots from the beginning, so the previous boot's state has to be cleared first.
    NewRun();
    if (c.description)
      Write(root / "Assets/Resources_moved/Loading/LoadingSplashData/India.asset",
            R"({"model":"nobody","background":"nothing"})");
    Configs::CurrentRegion = c.region;
    StartBoot();
    AnswerConsent();  // the boot goes on
    // The cover has to go in the fallback too, or the player would never see the global splash.
    ASSERT_TRUE(RunUntil([&] { return !APILoadingController::instance->mask; }, 300));
    auto* view = LoadingScenes::instance.get();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->global_model->activeSelf());
    EXPECT_FALSE(view->splash);
    EXPECT_TRUE(Logged("showing the global splash"));
    // An empty remote answer is enough: the failed splash must not keep the boot from reaching
    // "Map".
    AnswerRemote({});
    EXPECT_TRUE(RunUntil([&] { return InScene("Map"); }));
  }
}

TEST_F(BootTest, LoadingScreen_VersionLabelAndBar) {
  StartBoot();
  ASSERT_TRUE(RunUntil([&] { return Reached("consent"); }));
  auto* view = LoadingScenes::instance.get();
  EXPECT_EQ(view->txtVersion->text, "Ver 0.1.0_");  // no native plugin: ends in the underscore
  EXPECT_TRUE(view->loadingAnimator->enabled());
  std::vector<std::string> labels;
  // Steps one frame at a time until the bar is full, noting each change of the label. The cap on
  // noted labels is a second way out of the loop.
  while (view->loadingBar->fillAmount < 1.f && labels.size() < 1000) {
    L().RunFrame();
    if (labels.empty() || labels.back() != view->txt_percent->text) labels.push_back(view->txt_percent->text);
  }
  L().RunFrames(3);
  EXPECT_FLOAT_EQ(view->barGroup->alpha, 1.f);
  // The glow has to finish at its end position together with the full bar.
  EXPECT_FLOAT_EQ(view->vfxLoadingBar->anchoredPosition.x, LoadingScenes::kGlowEndX);
  EXPECT_NE(view->txt_percent->text, "100%");  // the last label is the last value below 100
  EXPECT_EQ(view->txt_percent->text.back(), '%');
}
