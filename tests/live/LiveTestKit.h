// What the live popups' tests share: the core screen state (a 750 x 1334 screen, the render
// stage, silent audio, a fixed wall clock and seed) on the built pack, analytics recorded, a
// started ad mediation fake with a video loaded, the mission service with today's list, the
// currency header, and the popups' UI assets registered. Tests skip without a built pack.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/CoreScreenKit.h"
#include "core/CoreUi.h"
#include "core/HeaderUIManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "startup/DailyMissionApi.h"
#include "live/DailyMissionController.h"
#include "live/LiveUi.h"
#include "live/SpinWheelController.h"
#include "sdk/ads/FakeMediation.h"
#include "services/IronSourceController.h"
#include "services/ServiceHooks.h"

namespace livetest {

// Day 1: three missions (cash, gems, cash with three videos to skip) and a gift of 5 gems.
constexpr const char* kMissions = R"({"listMissionByDay":[
  {"day":1,"rewardValue":"5","rewardType":"HARD","missions":[
    {"missionType":"WIN_XXX_MATCHES","require":1,"rewardValue":60,"rewardType":"SOFT","numberOfAds":1,
     "title":{"en":"Win 1 match","vi":"Thắng 1 trận","zh":"赢得1场比赛","pt":"Vença 1 partida","fr":"Gagne 1 match","es":"Gana 1 partida"}},
    {"missionType":"COLLECT_XXX_POINTS","require":100,"rewardValue":3,"rewardType":"HARD","numberOfAds":2,
     "title":{"en":"Collect 100 points","vi":"Thu thập 100 điểm","zh":"收集100分","pt":"Junte 100 pontos","fr":"Récolte 100 points","es":"Reúne 100 puntos"}},
    {"missionType":"BUY_XXX_ITEM_SOFT_CURRENCY","require":3,"rewardValue":80,"rewardType":"SOFT","numberOfAds":3,
     "title":{"en":"Buy 3 items with cash","vi":"Mua 3 món bằng tiền","zh":"用金币购买3件物品","pt":"Compre 3 itens com moedas","fr":"Achète 3 articles en pièces","es":"Compra 3 artículos con monedas"}}]}]})";

class LiveTest : public CoreScreenTest {
 protected:
  LiveTest() {
    ServiceHooks::Reset();
    UseAnalytics(true);
    hasPack = UsePack();
    engine::SceneManager::RegisterScene("LiveTest", [](engine::Scene&) {});
    loop.scenes().LoadScene("LiveTest");
    coreui::RegisterCoreUi();
    live::RegisterLiveUi();
    mediation = std::make_shared<sdk::FakeMediation>();
    sdk::Services::Get().mediation = mediation;
    ads = IronSourceController::EnsureCreated();
    engine::Forget(ads->InitIronSource());
    mediation->FireInitSuccess();
    mediation->rewarded->FireLoaded();
    api = engine::GameObject::Create("dm")->AddComponent<DailyMissionApi>();
    engine::DontDestroyOnLoad(api->gameObject());
    loop.RunFrame();
  }
  ~LiveTest() override {
    DailyMissionApi::popupReload = {};
    DailyMissionApi::showNewMissionsNotice = {};
    DailyMissionController::hideMissionRedot = {};
    DailyMissionController::checkMissionRedot = {};
    ServiceHooks::Reset();
    if (!dataDir_.empty()) {
      engine::Prefs::Close();
      std::filesystem::remove_all(dataDir_);
    }
  }

  // The saved store in a folder, so a test can close it and read what a restarted game finds.
  void UseStoreOnDisk() {
    dataDir_ = (std::filesystem::temp_directory_path() / ("bq-live-" + std::to_string(::getpid()) + "-" +
                                                          ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                   .string();
    std::filesystem::remove_all(dataDir_);
    engine::Prefs::Open(dataDir_);
  }
  void RestartStore() {
    engine::Prefs::Close();
    engine::Prefs::Open(dataDir_);
  }

  // Today's list from this data, and a day check that answered `dayStatus` with `span` seconds
  // to midnight just now.
  void UseMissions(const std::string& data = kMissions, int dayStatus = 0, double span = 3725) {
    Configs::dailyMissionData = data;
    Configs::dayOfMission = 1;
    api->m_missions.clear();
    api->LoadDataLocal(1);
    loop.RunUntil([&] { return !api->m_missions.empty(); }, 60);
    Answer(dayStatus, span);
  }
  void Answer(int dayStatus, double span) {
    api->activeMission.dayStatus = dayStatus;
    api->activeMission.currentUnixTime = span;
    api->activeMission.timeSpan = static_cast<int64_t>(span);
    api->activeMissionRealtime = engine::Clock::UnixNow();
    ++api->dayCheckCount;
  }
  Mission* Find(MissionType t) { return api->Find(t); }

  // The currency header of the scene, as the map has it.
  HeaderUIManager* UseHeader() {
    engine::Scenes().Instantiate(coreui::kHeaderAddress);
    loop.RunFrames(2);
    return HeaderUIManager::instance.get();
  }

  DailyMissionController* OpenMissions() {
    engine::Scenes().Instantiate(live::kDailyMissionAddress);
    loop.RunFrames(2);
    return DailyMissionController::instance.get();
  }
  SpinWheelController* OpenSpin() {
    engine::Scenes().Instantiate(live::kDailySpinAddress);
    loop.RunFrames(3);
    return SpinWheelController::instance.get();
  }

  // The rewarded video shows and pays (paid) or is closed unpaid.
  void WatchVideo(bool paid = true) {
    mediation->rewarded->FireDisplayed();
    if (paid) mediation->rewarded->FireRewarded();
    mediation->rewarded->FireClosed();
    mediation->rewarded->ready = true;
    loop.RunFrame();
  }

  bool Active(const engine::Ref<engine::GameObject>& go) const { return go && go->activeInHierarchy(); }
  int Stored(const std::string& key, int otherwise = -99) {
    return static_cast<int>(engine::Prefs::Get().GetInt(key, otherwise));
  }
  int Events(std::string_view name) const {
    int n = 0;
    for (auto& e : analytics->events) n += e.name == name;
    return n;
  }
  std::string Shot(const std::string& name) {
    WaitForPictures();
    return Screenshot(name);
  }

  bool hasPack = false;
  std::shared_ptr<sdk::FakeMediation> mediation;
  IronSourceController* ads = nullptr;
  DailyMissionApi* api = nullptr;

 private:
  std::string dataDir_;
};

}  // namespace livetest

#define REQUIRE_PACK() \
  if (!hasPack) GTEST_SKIP() << "no built asset pack"
