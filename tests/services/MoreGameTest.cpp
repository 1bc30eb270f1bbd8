// The more-games popup: the icon rows by the number of games, building once, the pager's
// buttons and borders, missing pictures, the download link and the map camera's lock.
#include "services/MoreGameController.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ServicesTestKit.h"
#include "core/Look.h"
#include "engine/assets/Assets.h"
#include "engine/render/Render.h"
#include "sdk/links/Links.h"
#include "startup/LoadingController.h"

namespace {
namespace fs = std::filesystem;

// A test describes the game list with Games(), calls Open(), then reads the built popup through
// Icons(), Banners(), Borders() and Popup(). Games() has to come first, because it fills the
// loader's moreGame and writes the pictures the popup loads.
class MoreGameTest : public ServicesTest {
 protected:
  MoreGameTest() {
    sdk::Services::Get().links = links = std::make_shared<sdk::FakeLinks>();
    // The asset root is global, so the old one is kept for the destructor. The new root lies in
    // this test's data directory, where WritePng puts its files.
    savedRoot_ = engine::Assets::Root();
    root_ = fs::path(dataDir) / "assets";
    engine::Assets::SetRoot(root_.string());
    holder = engine::GameObject::Create("LoadingController")->AddComponent<LoadingController>();
    MoreGameController::lockMapCamera = [this](bool locked) { cameraCalls.push_back(locked); };
  }
  ~MoreGameTest() override {
    // The hook captures this fixture, so it is cleared before the object goes; a later camera call
    // would otherwise reach a destroyed vector.
    MoreGameController::lockMapCamera = {};
    engine::Assets::SetRoot(savedRoot_);
  }
  // Games g0, g1, ... with pictures on disk unless missing; game i has package "pkg.i" when packaged.
  void Games(int n, std::vector<int> missingBanner = {}, std::vector<int> unpackaged = {}) {
    auto list = engine::json::Value::array();
    for (int i = 0; i < n; ++i) {
      std::string id = "g" + std::to_string(i);
      // An index in unpackaged gets an empty package_name and keeps only its own link. Games(3,
      // {}, {2}) gives "pkg.0", "pkg.1" and "".
      bool packaged = std::find(unpackaged.begin(), unpackaged.end(), i) == unpackaged.end();
      list.push_back({{"name", id},
                      {"icon", "moregame/icons/" + id},
                      {"banner", "moregame/banners/" + id},
                      {"description", {{"en", "About " + id}}},
                      {"package_name", packaged ? "pkg." + std::to_string(i) : ""},
                      {"one_link_android", "https://example.com/" + id}});
      // The icon is written for every game, so only a banner can be missing. The list holds the
      // address without the "Assets/Resources_moved/" prefix or the ".png" ending; both are added
      // here for the file on disk.
      WritePng("Assets/Resources_moved/moregame/icons/" + id + ".png", 8, 8);
      if (std::find(missingBanner.begin(), missingBanner.end(), i) == missingBanner.end())
        WritePng("Assets/Resources_moved/moregame/banners/" + id + ".png", 64, 36);
    }
    holder->moreGame = {{"show_menu", 1}, {"level_show", 2}, {"list_game", list}};
  }
  void WritePng(const std::string& address, int w, int h) {
    fs::create_directories((root_ / address).parent_path());
    auto tex = engine::render::Texture::Create(w, h);
    engine::render::SavePng(*tex, (root_ / address).string());
  }
  MoreGameController* Open() {
    // Built once per controller pointer, so a second Open() in a test exercises reopening. A test
    // that destroys the scene must also null the pointer, or this would use a dead object.
    if (!controller) controller = MoreGameController::Build(nullptr)->GetComponent<MoreGameController>();
    loop.RunFrame();
    controller->OnClickMoreGame();
    // Pictures arrive through queued reads, so the queue is drained before a test looks at which
    // images are enabled.
    loop.RunUntil([] { return engine::Loop::Current()->PendingIo() == 0; }, 600);
    loop.RunSeconds(0.4);
    return controller;
  }
  std::vector<IconMoreGame*> Icons() {
    std::vector<IconMoreGame*> out;
    controller->puMoreGame->GetComponentsInChildren(out, true);
    return out;
  }
  std::vector<BannerMoreGame*> Banners() {
    std::vector<BannerMoreGame*> out;
    controller->bannerScroll->GetComponentsInChildren(out, true);
    return out;
  }
  // One flag per icon, in the order of Icons(). With four games, {false, false, true, false} means
  // that the third icon carries the border.
  std::vector<bool> Borders() {
    std::vector<bool> out;
    for (auto* i : Icons()) out.push_back(i->objBorder->activeSelf());
    return out;
  }
  PopupMoregames* Popup() { return PopupMoregames::instance.get(); }

  LoadingController* holder = nullptr;
  MoreGameController* controller = nullptr;
  std::shared_ptr<sdk::FakeLinks> links;
  // The lock states in the order they were requested: true for locked, false for released.
  std::vector<bool> cameraCalls;

 private:
  std::string savedRoot_;
  fs::path root_;
};

TEST_F(MoreGameTest, ThreeGamesSitInTheFixedRow_FourScroll) {
  for (int n : {3, 4}) {
    SCOPED_TRACE(n);
    // This also destroys the holder made in the constructor, so each round needs a fresh scene, a
    // fresh loader and a null controller before Games() and Open().
    engine::Scenes().DestroyEverything();
    loop.scenes().LoadScene("ServicesTest");
    holder = engine::GameObject::Create("LoadingController")->AddComponent<LoadingController>();
    controller = nullptr;
    Games(n);
    Open();
    // Three games give 3 fixed icons and 0 scrolling ones; four give 0 and 4. The row changes
    // between these two counts, while the banners number n in both.
    EXPECT_EQ(int(controller->iconNotScroll->childCount()), n < 4 ? n : 0);
    EXPECT_EQ(int(controller->iconScroll->childCount()), n < 4 ? 0 : n);
    EXPECT_EQ(controller->iconNotScroll->activeSelf(), n < 4);
    EXPECT_EQ(int(Banners().size()), n);
  }
}

TEST_F(MoreGameTest, Reopening_DoesNotBuildAgain_AndTheCameraIsLockedWhileItShows) {
  Games(4);
  Open();
  EXPECT_TRUE(controller->puMoreGame->activeSelf());
  controller->OnClickClose();
  // Closing takes a moment, so the popup is checked only after 0.3 s.
  loop.RunSeconds(0.3);
  EXPECT_FALSE(controller->puMoreGame->activeSelf());
  Open();
  // Building again on the second opening would leave eight banners and eight icons here.
  EXPECT_EQ(Banners().size(), 4u);
  EXPECT_EQ(Icons().size(), 4u);
  EXPECT_EQ(cameraCalls, (std::vector<bool>{true, false, true}));
}

TEST_F(MoreGameTest, TheButtonsAndBordersFollowThePage) {
  Games(4);
  Open();
  EXPECT_EQ(Borders(), (std::vector<bool>{true, false, false, false}));
  EXPECT_FALSE(Popup()->btnPrev->activeSelf());
  EXPECT_TRUE(Popup()->btnNext->activeSelf());
  // Pages count from 0, so the third icon leads to page 2. The half second lets the pager settle
  // before its page and borders are read.
  Icons()[2]->OnClick();
  loop.RunSeconds(0.5);
  EXPECT_EQ(Popup()->simpleScrollSnap->currentPage(), 2);
  EXPECT_EQ(Borders(), (std::vector<bool>{false, false, true, false}));
  EXPECT_TRUE(Popup()->btnPrev->activeSelf());
  // From page 2 this reaches page 3, the last of four, where the next button goes and the icon row
  // stands at its right end, position 1.
  Popup()->NextPanel();
  loop.RunSeconds(0.5);
  EXPECT_EQ(Borders(), (std::vector<bool>{false, false, false, true}));
  EXPECT_FALSE(Popup()->btnNext->activeSelf());
  EXPECT_NEAR(Popup()->scrollIcon->horizontalNormalizedPosition(), 1.f, 1e-3);
}

TEST_F(MoreGameTest, AMissingBanner_LogsNotExitsAndTheOthersStillShow) {
  Games(3, {1});
  Open();
  auto banners = Banners();
  ASSERT_EQ(banners.size(), 3u);
  EXPECT_TRUE(Logged("Not Exits"));
  EXPECT_TRUE(banners[0]->imgBanner->enabled());
  EXPECT_FALSE(banners[1]->imgBanner->enabled());
  EXPECT_TRUE(banners[2]->imgBanner->enabled());
  EXPECT_EQ(banners[2]->textDescription->text, "About g2");
  // The description stays empty along with the picture, even though g1 has a text in the list.
  EXPECT_EQ(banners[1]->textDescription->text, "");
}

TEST_F(MoreGameTest, Download_OpensTheStorePageOrTheGamesOwnLink) {
  Games(3, {}, {2});
  Open();
  Popup()->OnDownload();
  // Page 0 has package "pkg.0" and gives a store address; g2 has no package, so its
  // one_link_android is opened unchanged.
  Popup()->GotoPanel(2);
  Popup()->OnDownload();
  EXPECT_EQ(links->opened, (std::vector<std::string>{"https://play.google.com/store/apps/details?id=pkg.0",
                                                     "https://example.com/g2"}));
}

TEST_F(MoreGameTest, Download_WithNoGameOrNoLink_OpensNothing) {
  Games(0);
  Open();
  Popup()->OnDownload();
  EXPECT_TRUE(Logged("no game at panel 0"));
  EXPECT_TRUE(links->opened.empty());
  // The game is added to the data after the popup was built. The second OnDownload() finds it at
  // the same panel 0, so the list is read at the time of the tap.
  controller->moregameData.list_game.push_back(Moregame{});  // neither a package nor a link
  Popup()->OnDownload();
  EXPECT_TRUE(Logged("neither a package nor a link"));
  EXPECT_TRUE(links->opened.empty());
}

}  // namespace
