// The more-games popup on the map: a pager of large banners with a localized description each,
// a row of icons that select a banner, and a download button that opens the selected game's
// store page. The list comes from moregamedb.json, loaded at boot into the content holder.
// The popup is built on its first opening and kept: closing only hides it. While it shows, the
// map camera is locked. Main thread.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/DynamicLoading.h"
#include "core/RYData.h"
#include "engine/json/Json.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

struct Moregame {
  std::string name;
  std::string icon;    // "Assets/Resources_moved/" + icon + ".png"
  std::string banner;  // "Assets/Resources_moved/" + banner + ".png"
  RyLanguage description;
  std::string package_name;
  std::string one_link_android;
  std::string bundleID_ios;
  std::string one_link_ios;
  int in_local = 0;
};
BQ_JSON_FIELDS(Moregame, name, icon, banner, description, package_name, one_link_android, bundleID_ios, one_link_ios,
               in_local)

struct MoregameData {
  int show_menu = 0;
  int level_show = 0;
  int level_load = 0;
  std::vector<Moregame> list_game;
};
BQ_JSON_FIELDS(MoregameData, show_menu, level_show, level_load, list_game)

class PopupMoregames;

class MoreGameController : public engine::Component {
 public:
  static inline engine::Ref<MoreGameController> instance;
  static constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=";
  static constexpr float kFadeSeconds = 0.25f;
  // Fewer games than this sit in the fixed icon row; more scroll.
  static constexpr int kScrollFrom = 4;
  // The map camera's lock (true) and unlock (false). Filled by the map; empty: no camera.
  static inline std::function<void(bool locked)> lockMapCamera;

  engine::Ref<engine::GameObject> puMoreGame;
  engine::Ref<engine::GameObject> iconNotScroll, iconScroll, bannerScroll;
  engine::ui::Event<> checkLanguage;
  MoregameData moregameData;
  bool isInit = false;

  void OnClickMoreGame();
  void OnClickClose();
  void OnClickIcon() {}

  // The controller with its hidden popup.
  static engine::GameObject* Build(engine::GameObject* parent);
  // The content holder's list as records (empty when it is not loaded).
  static MoregameData ReadData();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void TakeData();
  void BuildPopup();
  bool dataTaken_ = false;
};

class BannerMoreGame : public DynamicLoading {
 public:
  engine::Ref<engine::ui::Image> imgBanner;
  engine::Ref<engine::ui::Text> textDescription;
  RyLanguage description;

  void Init(const Moregame& game);
  void CloseClick();
  // Shows the description in the current language.
  void ShowDescription();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static engine::Task<void> Load(engine::Ref<BannerMoreGame> self, std::string address, RyLanguage description);
  engine::Ref<MoreGameController> listenedTo_;
  int listener_ = 0;
};

class IconMoreGame : public DynamicLoading {
 public:
  // Raised by a tapped icon: every icon hides its border.
  static inline engine::ui::Event<> OnClickIcon;

  engine::Ref<engine::ui::Image> imgIcon;
  engine::Ref<engine::GameObject> objBorder;
  int index = 0;

  void Init(const Moregame& game, int index);
  void OnClick();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static engine::Task<void> Load(engine::Ref<IconMoreGame> self, std::string address);
  int clickListener_ = 0;
  int pageListener_ = 0;
  engine::Ref<engine::ui::Pager> pager_;
};

class PopupMoregames : public engine::Component {
 public:
  static inline engine::Ref<PopupMoregames> instance;
  static constexpr float kIconSeconds = 0.25f;

  engine::Ref<engine::ui::Pager> simpleScrollSnap;
  engine::Ref<engine::GameObject> btnNext, btnPrev;
  engine::Ref<engine::ui::ScrollRect> scrollIcon;

  void OnDownload();
  void GotoPanel(int index);
  void NextPanel();
  void PreviousPanel();

 protected:
  void Awake() override {
    if (!instance) instance = this;
  }
  void Start() override;
  void OnDestroy() override;

 private:
  void FollowPanel(int page);
  int pageListener_ = 0;
};

// A marker component without behaviour.
class Navi : public engine::Component {};
