// What the battle tests share: the dress-up fixture's "Game" scene on task 11 with the battle's
// parts, a match state (group task, rival), the currency header, the game's English texts, daily
// missions of every kind that matter here, and the game screen's calls answered by the battle's
// own panels. A helper dresses the player's model and one runs the battle to the result panel.
#pragma once
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/BattleHooks.h"
#include "battle/BattleScene.h"
#include "battle/CaptureController.h"
#include "battle/EndGameController.h"
#include "battle/PanelFinalBattleResult.h"
#include "battle/PanelWaitOpponent.h"
#include "battle/RewardController.h"
#include "battle/RivalInfo.h"
#include "battle/UiUserModelInfo.h"
#include "core/CoreUi.h"
#include "core/HeaderUIManager.h"
#include "core/SimpleNoticePopup.h"
#include "dressup/DressupTestKit.h"
#include "dressup/RyFashionType.h"
#include "startup/DailyMissionApi.h"
#include "sdk/ads/FakeMediation.h"
#include "services/IronSourceController.h"
#include "services/RateUsPopup.h"

namespace battletest {

// The game's English texts, read from the source tree's tables.
inline std::optional<std::string> EnglishText(std::string_view table, std::string_view key) {
  static std::map<std::string, nlohmann::json> tables;
  std::string name = (table == "LV" || table == "lv") ? "LocalVariable" : std::string(table);
  auto it = tables.find(name);
  if (it == tables.end()) {
    std::ifstream in(std::string(BOUQUET_SOURCE_DIR) + "/assets/texts/" + name + ".json");
    nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    it = tables.emplace(name, j.is_object() ? j : nlohmann::json::object()).first;
  }
  auto entry = it->second.find(std::string(key));
  if (entry == it->second.end() || !entry->contains("en")) return std::nullopt;
  return (*entry)["en"].get<std::string>();
}

class BattleTest : public dressuptest::DressupTest {
 protected:
  BattleTest() {
    Configs::IsFinishTut = true;
    coreui::RegisterCoreUi();
    battle::RegisterBattlePrefabs();
    engine::SceneManager::RegisterPrefab(RateUsPopup::kAddress, [](engine::GameObject* p) { return RateUsPopup::Build(p); });
    CoreHooks::localizedString = [](std::string_view t, std::string_view k) { return EnglishText(t, k); };
    RivalInfo::RivalName = "Rival";
    RivalInfo::avatar = "7";
    UserInfo::UserName = "Ann";
    BattleHooks::showPanelWaitOpponent = [this]() -> engine::Task<void> {
      ++countdowns;
      PanelWaitOpponent* p = engine::Scenes().FindObjectOfType<PanelWaitOpponent>(true);
      if (!p) return engine::CompletedTask();
      p->gameObject()->SetActive(true);
      return p->Show();
    };
    BattleHooks::showFinalResult = [this](bool isWin) {
      results.push_back(isWin);
      resultAt = loop.time().time;
      if (PanelFinalBattleResult* p = panel()) {
        p->gameObject()->SetActive(true);
        engine::Forget(p->Show(isWin), "result panel");
      }
    };
    // The dialogue's own rule decides; the kit counts the openings.
    BattleHooks::rateUsAfterMatch = [this](bool won) {
      bool shown = RateUsPopup::ShowAfterMatch(won);
      rateUs += shown;
      return shown;
    };
    BattleHooks::backToHome = [this] { ++homes; };
    BattleHooks::showCaptureSuccess = [this] { ++captureSuccess; };
    BattleHooks::showPermission = [this] { ++permissions; };
  }
  ~BattleTest() override {
    BattleHooks::Reset();
    RivalInfo::Reset();
  }

  // The Game scene on task 11 with the header, missions and the level's group task.
  bool OpenBattle(const std::string& task = "11") {
    if (!OpenGame(task)) return false;
    engine::Scenes().Instantiate(coreui::kHeaderAddress);
    engine::GameObject* live = engine::GameObject::Create("DailyMissionApi");
    auto* api = live->AddComponent<DailyMissionApi>();
    for (MissionType t : {MissionType::WIN_XXX_MATCHES, MissionType::WIN_XXX_MATCHES_IN_A_ROW,
                          MissionType::COMPLETE_XXX_MATCHES, MissionType::EARN_XXX_SOFT_CURRENCY,
                          MissionType::COLLECT_XXX_POINTS}) {
      auto m = std::make_shared<::Mission>();
      m->missionType = MissionTypeName(t);
      m->require = 100000;
      api->m_missions.push_back(m);
    }
    match()->groupTask = GroupTask{1, 0, 0, 40, 15, 1, 160, 1};
    Frames(2);
    return endGame() && panel();
  }

  // Puts these items of the match's topic on the player's model and waits for their scores.
  void Dress(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) model()->InitRYFashionItem(item(id));
    Settle();
  }

  // Starts the battle and runs it until the result panel was asked for (false if it never was).
  bool RunBattle(double seconds = 40) {
    engine::Forget(endGame()->ShowFinalBattle(model()), "battle");
    return loop.RunUntil([&] { return !results.empty(); }, static_cast<int64_t>(seconds * 60));
  }
  // Runs until the panel's no-thanks button is there.
  bool RunPanel(double seconds = 10) {
    return loop.RunUntil([&] { return NoThanks() && NoThanks()->activeInHierarchy(); }, static_cast<int64_t>(seconds * 60));
  }

  // A started ad service with a video ready.
  void UseVideos() {
    mediation = std::make_shared<sdk::FakeMediation>();
    sdk::Services::Get().mediation = mediation;
    auto* ads = IronSourceController::EnsureCreated();
    engine::Forget(ads->InitIronSource());
    mediation->FireInitSuccess();
    mediation->rewarded->FireLoaded();
    mediation->rewarded->ready = true;
  }

  int Progress(MissionType t) { return DailyMissionApi::instance ? DailyMissionApi::instance->Find(t)->Progress() : -1; }
  EndGameController* endGame() const { return EndGameController::instance.get(); }
  CaptureController* capture() const { return CaptureController::instance.get(); }
  PanelFinalBattleResult* panel() const { return engine::Scenes().FindObjectOfType<PanelFinalBattleResult>(true); }
  engine::GameObject* NoThanks() const { return panel() && panel()->btnTxtNothanks ? panel()->btnTxtNothanks->gameObject() : nullptr; }
  std::string Shown(const engine::Ref<engine::ui::Text>& t) const { return t ? t->text : "<none>"; }

  std::vector<bool> results;
  double resultAt = 0;
  std::shared_ptr<sdk::FakeMediation> mediation;
  int countdowns = 0, rateUs = 0, homes = 0, captureSuccess = 0, permissions = 0;
};

}  // namespace battletest
