// What the shop and daily bonus tests share: the services test state plus a fake store that
// has started, a receipt checker, a catalogue in IAPController, a 750 x 1334 screen, English and
// French texts for the shop's keys, and helpers to deliver purchases and open the shop.
#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "core/Configs.h"
#include "core/HeaderUIManager.h"
#include "core/Look.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Render.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"
#include "sdk/billing/FakeBilling.h"
#include "services/AdjustManager.h"
#include "services/IAPController.h"
#include "services/ServicesTestKit.h"
#include "services/ShopController.h"
#include "startup/FirebaseController.h"
#include "startup/LanguageLoader.h"
#include "startup/LocalizationSettings.h"

class ShopTest : public ServicesTest {
 protected:
  static constexpr const char* kCatalogue = R"({
    "free_data": [{"id": 1, "value": 150, "currency_type": "SOFT", "cooldown_time": 300},
                  {"id": 2, "value": 3, "currency_type": "HARD", "cooldown_time": 900}],
    "soft_data": [{"id": 1, "value": 1000, "price": 0.99, "description": "", "product_id": "cash_1"},
                  {"id": 2, "value": 500, "price": 1.5, "description": "+10% MORE", "product_id": "cash_2"}],
    "hard_data": [{"id": 1, "value": 20, "price": 0.99, "description": "", "product_id": "gem_1"},
                  {"id": 2, "value": 60, "price": 2, "description": "+20% MORE", "product_id": "gem_2"}],
    "premium_package": [{"daily_soft_reward": 300, "daily_hard_reward": 5}]
  })";

  ShopTest() {
    savedRoot_ = engine::Assets::Root();
    HeaderHooks::Reset();
    engine::ui::SetScreen(engine::ui::ScreenInfo::Letterboxed(750, 1334));
    engine::render::InstallRenderStage(loop);
    engine::Audio::UseSilentBackend();
    auto& s = sdk::Services::Get();
    s.billing = billing = std::make_shared<sdk::FakeBilling>();
    s.receiptValidator = validator = std::make_shared<sdk::FakeReceiptValidator>();
    LocalizationSettings::SetLoaded(
        {{"en", "English (en)"}, {"fr", "Français (fr)"}},
        {{"Setting", {{"txt_more", {{"en", "MORE"}, {"fr", "EN PLUS"}}}}},
         {"LocalVariable", {{"txt_finish_purchase_shop", {{"en", "You received XXX YYY!"}, {"fr", "Tu as reçu XXX YYY !"}}}}},
         {"Common", {{"txt_free", {{"en", "Free"}, {"fr", "Gratuit"}}},
                     {"txt_cash_one", {{"en", "Cash"}, {"fr", "Pièce"}}},
                     {"txt_cash_other", {{"en", "Cash"}, {"fr", "Pièces"}}},
                     {"txt_gem_one", {{"en", "Gem"}, {"fr", "Gemme"}}},
                     {"txt_gem_other", {{"en", "Gems"}, {"fr", "Gemmes"}}}}}});
    LocalizationSettings::SelectLocale(0);
    CoreHooks::localizedString = [](std::string_view table, std::string_view key) {
      return LocalizationSettings::GetString(table, key);
    };
    services = engine::GameObject::Create("GameServices");
    iap = services->AddComponent<IAPController>();
    UseCatalogue(kCatalogue);
  }
  ~ShopTest() override {
    engine::Scenes().DestroyEverything();
    HeaderHooks::Reset();
    LocalizationSettings::Reset();
    engine::Assets::SetRoot(savedRoot_);
  }

  // The catalogue as the boot's InitIap loads it from a remote text, over the built pack (its
  // pictures give buttons something to hit and screenshots something to show), and a started store.
  void UseCatalogue(const std::string& remote, bool start = true) {
    engine::Assets::SetRoot(BOUQUET_BUILD_DIR);
    if (!remoteConfig) AddRemoteConfig();
    remoteConfig->shopData = remote;
    RunInitIap(start);
  }
  // The remote configuration controller, with analytics still open as the boot leaves it.
  void AddRemoteConfig() {
    remoteConfig = services->AddComponent<FirebaseController>();
    CoreHooks::analyticsStarted = [] { return true; };
  }
  // The packed catalogue alone, from an asset folder of its own.
  void UsePackedCatalogue(const std::string& packed) {
    std::filesystem::path root = std::filesystem::path(dataDir) / "pack";
    std::filesystem::create_directories(root / "Assets/Resources_moved/Shop");
    std::ofstream(root / "Assets/Resources_moved/Shop/shop.json", std::ios::trunc) << packed;
    engine::Assets::SetRoot(root.string());
    if (remoteConfig) remoteConfig->shopData = "";
    RunInitIap(true);
  }
  void RunInitIap(bool start) {
    sdk::Services::Get().billing = billing = std::make_shared<sdk::FakeBilling>();
    bool done = false;
    auto run = [](IAPController* i, bool* d) -> engine::Task<void> {
      co_await i->InitIap();
      *d = true;
    };
    engine::Forget(run(iap, &done));
    EXPECT_TRUE(loop.RunUntil([&] { return done; }, 600));
    if (start) billing->CompleteInit();
  }

  sdk::ProcessResult Deliver(const std::string& id, const std::string& transaction, bool goodReceipt = true) {
    return billing->DeliverPurchase(id, transaction,
                                    goodReceipt ? sdk::FakeReceiptValidator::Receipt(id, transaction) : "bad");
  }

  int Cash() const { return Configs::Cash.Get(); }
  int Gems() const { return Configs::Gem.Get(); }
  int CountHook(const std::string& name) const { return int(std::count(hooks.begin(), hooks.end(), name)); }

  // The shop built as the boot builds it (inactive), woken and filled by an opening.
  ShopController* OpenShop(int type = 2) {
    if (!shopRoot) shopRoot = ShopController::Build(nullptr);
    shopRoot->SetActive(true);
    auto* shop = shopRoot->GetComponent<ShopController>();
    shop->ShowShop(type);
    loop.RunSeconds(0.6);  // the scroll has settled
    WaitForPictures();
    return shop;
  }
  void WaitForPictures() {
    loop.RunUntil([] { return engine::ui::kit::PendingPictures() == 0; }, 600);
    loop.RunFrames(2);
  }
  bool HavePictures() const {
    return std::filesystem::exists(std::filesystem::path(BOUQUET_BUILD_DIR) / "Assets/Resources_moved/Sprites/Shop/free_cash.png");
  }
  std::string Screenshot(const std::string& name) {
    auto shot = engine::render::RenderFrameToTexture(engine::render::FrameList());
    if (!shot) return {};
    std::string dir = std::string(BOUQUET_BUILD_DIR) + "/screenshots";
    std::filesystem::create_directories(dir);
    std::string file = dir + "/" + name;
    return engine::render::SavePng(*shot, file) ? file : std::string();
  }
  engine::GameObject* Find(const std::string& path) const { return shopRoot ? shopRoot->Find(path) : nullptr; }
  engine::ui::Text* TextAt(const std::string& path) const {
    auto* go = Find(path);
    return go ? go->GetComponent<engine::ui::Text>() : nullptr;
  }
  bool Active(const std::string& path) const {
    auto* go = Find(path);
    return go && go->activeInHierarchy();
  }
  // Presses a button by path the way a player's tap does.
  void Press(const std::string& path) {
    auto* go = Find(path);
    ASSERT_TRUE(go) << path;
    auto* button = go->GetComponent<engine::ui::Button>();
    ASSERT_TRUE(button) << path;
    button->onClick.Invoke();
  }

  std::shared_ptr<sdk::FakeBilling> billing;
  std::shared_ptr<sdk::FakeReceiptValidator> validator;
  engine::GameObject* services = nullptr;
  IAPController* iap = nullptr;
  FirebaseController* remoteConfig = nullptr;
  engine::GameObject* shopRoot = nullptr;

 private:
  std::string savedRoot_;
};
