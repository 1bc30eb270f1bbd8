/*
 * Runs the daily missions: finds out the day, builds its list and keeps each mission's progress
 * and claims in Prefs. CheckRun gets the day from APILoadingController, clears the stored day flag
 * on a new day and calls LoadDataLocal, which parses the mission data, puts the secret gift first
 * and the day's missions after it, and wipes old progress if the flag is missing. Game events
 * reach a mission through UpdateMission or SetMission, and CheckMsStatus works out its status from
 * the stored keys. Each claimed mission moves the gift one step on.
 */
#include "startup/DailyMissionApi.h"

#include "core/Configs.h"
#include "core/ContentCheck.h"
#include "core/LogEvent.h"
#include "core/TGlobal.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/prefs/Prefs.h"
#include "sdk/Services.h"
#include "sdk/device/Device.h"
#include "services/IronSourceController.h"

using namespace engine;

namespace {
Prefs& Store() { return Prefs::Get(); }
}  // namespace

// These strings are matched against missionType in the mission data and also serve as the Prefs
// keys for progress. Changing a spelling would lose saved progress and stop Find from matching the
// data.
const char* MissionTypeName(MissionType type) {
  switch (type) {
    case MissionType::WIN_XXX_MATCHES: return "WIN_XXX_MATCHES";
    case MissionType::WIN_XXX_MATCHES_IN_A_ROW: return "WIN_XXX_MATCHES_IN_A_ROW";
    case MissionType::COMPLETE_XXX_MATCHES: return "COMPLETE_XXX_MATCHES";
    case MissionType::EARN_XXX_SOFT_CURRENCY: return "EARN_XXX_SOFT_CURRENCY";
    case MissionType::COLLECT_XXX_POINTS: return "COLLECT_XXX_POINTS";
    case MissionType::BUY_XXX_ITEM_AD: return "BUY_XXX_ITEM_AD";
    case MissionType::BUY_XXX_ITEM_SOFT_CURRENCY: return "BUY_XXX_ITEM_SOFT_CURRENCY";
    case MissionType::BUY_XXX_ITEM_HARD_CURRENCY: return "BUY_XXX_ITEM_HARD_CURRENCY";
    case MissionType::TAKE_XXX_PHOTO: return "TAKE_XXX_PHOTO";
    case MissionType::SHARE_XXX_TIME: return "SHARE_XXX_TIME";
    case MissionType::SECERT_GIFT: return "SECERT_GIFT";
  }
  return "";
}

// ---- Mission --------------------------------------------------------------------------------

int Mission::Progress() const { return SavedInt::Read(missionType, 0); }

// Writes the stored value and the field together; Progress reads only the stored one.
void Mission::SetProgressValue(int value) {
  Store().SetInt(missionType, value);
  progress = value;
}

int Mission::adsProgress() const { return SavedInt::Read(missionType + MsAdsProgress, 0); }
void Mission::SetAdsProgress(int value) { Store().SetInt(missionType + MsAdsProgress, value); }

// Adds val and keeps the result within 0 to require: with require 5 and progress 4, adding 3
// stores 5 and finishes the mission. Once finished or rewarded, further events are ignored.
void Mission::UpdateProgress(int val) {
  if (missionCardStatus != MissionCardStatus::Doing) return;
  // The progress and its first "MS_FINISH" go together.
  Prefs::Batch batch;
  int p = SavedInt::Add(Progress(), val);
  if (p < 0) p = 0;
  if (p > require) p = require;
  SetProgressValue(p);
  CheckMsStatus();
  batch.Commit();
}

// Replaces the progress instead of adding to it, and stores val unclamped. A value above require
// still finishes the mission.
void Mission::SetProgress(int val) {
  if (missionCardStatus != MissionCardStatus::Doing) return;
  Prefs::Batch batch;
  SetProgressValue(val);
  CheckMsStatus();
  batch.Commit();
}

// Derives the status from the stored progress and marks. Too little progress means Doing whatever
// marks exist, and the rewarded mark is tested before Finish so that a claimed mission cannot
// become claimable again. A require of 0 stays Doing, so a gift for a day with no missions never
// unlocks.
void Mission::CheckMsStatus() {
  progress = Progress();
  if (progress < require || require == 0) {
    missionCardStatus = MissionCardStatus::Doing;
  } else if (Store().HasKey(missionType + MsRewarded)) {
    missionCardStatus = MissionCardStatus::Rewarded;
  } else {
    missionCardStatus = MissionCardStatus::Finish;
    if (!Store().HasKey(missionType + MsFinish)) Store().SetInt(missionType + MsFinish, 1);
  }
}

bool Mission::SetClaimed() {
  // The stored state decides, not what a card shows: a card turns to Rewarded at the tap.
  CheckMsStatus();
  if (missionCardStatus != MissionCardStatus::Finish) return false;
  // The gift's own claim gets no api, otherwise it would count as a step towards itself.
  auto* api = typeMission == TypeMission::Secret ? nullptr : DailyMissionApi::instance.get();
  bool allClaimed = false;
  {
    Prefs::Batch batch;
    // Once this mark is stored, CheckMsStatus reports Rewarded, so a second call returns false
    // until ResetMission removes the mark.
    Store().SetInt(missionType + MsRewarded, 1);
    CheckMsStatus();
    if (api) {
      api->UpdateMission(MissionType::SECERT_GIFT, 1);
      // Relies on LoadDataLocalRun putting the gift at the front of the list.
      Mission* gift = api->m_missions.empty() ? nullptr : api->m_missions.front().get();
      if (gift && gift->missionCardStatus == MissionCardStatus::Finish)
        LogEvent::dailytask_unlocked_secret_gift(Configs::dayOfMission);
      allClaimed = !api->m_missions.empty();
      for (auto& m : api->m_missions)
        if (m->missionCardStatus != MissionCardStatus::Rewarded) allClaimed = false;
    }
    batch.Commit();
  }
  if (allClaimed && api->activeMission.currentUnixTime > 0 && DailyMissionApi::showNewMissionsNotice)
    DailyMissionApi::showNewMissionsNotice();
  return true;
}

// Goes through the stored progress because CheckMsStatus would otherwise read the old value back
// and return the mission to Doing.
void Mission::FinishMission() {
  SetProgressValue(require);
  CheckMsStatus();
}

void Mission::WatchAdToAdAdsProgress(std::function<void()> onfinish) {
  LogEvent::dailytask_skip_task(Configs::dayOfMission);
  auto* ads = IronSourceController::instances.get();
  if (!ads) return;
  // The list may be rebuilt while the video plays; a replaced mission is left alone.
  std::weak_ptr<Mission> weak;
  // The list owns the missions, so the weak pointer has to come from its entry. A mission that is
  // not in the list leaves it empty, and the video then changes nothing.
  if (auto* api = DailyMissionApi::instance.get())
    for (auto& m : api->m_missions)
      if (m.get() == this) weak = m;
  ads->ShowReward("", [weak, onfinish] {
    auto self = weak.lock();
    if (!self) return;
    // The skip count and the finish it may bring are one write.
    Prefs::Batch batch;
    self->SetAdsProgress(SavedInt::Add(self->adsProgress(), 1));
    // With numberOfAds 2, the first video stores 1 and the second stores 2 and finishes the
    // mission. onfinish runs after each counted video, not just the last.
    if (self->adsProgress() >= self->numberOfAds) self->FinishMission();
    batch.Commit();
    if (onfinish) onfinish();
  }, nullptr);
}

// Removes only the stored keys; the object's own progress and status stay as they are.
void Mission::ResetMission() {
  Pray::Log("remove key " + missionType);
  Store().DeleteKey(missionType);
  Store().DeleteKey(missionType + MsRewarded);
  Store().DeleteKey(missionType + MsFinish);
  Store().DeleteKey(missionType + MsAdsProgress);
}

// ---- DailyMissionApi ------------------------------------------------------------------------

void DailyMissionApi::Awake() {
  if (!instance) instance = this;
}

void DailyMissionApi::Start() {
  if (instance.get() != this) return;
  StartRoutine(OfflineWait(), "daily missions offline wait");
}

// The span from the last check less the time since: 3600 at the check and 600 seconds later gives
// 3000. Both readings come from the same clock, so a constant error in it cancels out. The result
// turns negative once midnight has passed.
double DailyMissionApi::SecondsToNextDay() const {
  return activeMission.currentUnixTime - static_cast<double>(Clock::UnixNow() - activeMissionRealtime);
}

// True when the current day's reset has been done. Only the key's presence counts, not its value.
bool DailyMissionApi::isCurrentMissionDay() const { return Store().HasKey(kStartNewMissionKey); }

void DailyMissionApi::SetIsCurrentMissionDay(bool value) {
  if (value) Store().SetInt(kStartNewMissionKey, 1);
  else Store().DeleteKey(kStartNewMissionKey);
}

// Returns the first match, or null when today's list lacks the type. The list owns the mission, so
// the pointer must not be kept across a reload.
Mission* DailyMissionApi::Find(MissionType type) const {
  const char* name = MissionTypeName(type);
  for (auto& m : m_missions)
    if (m->missionType == name) return m.get();
  return nullptr;
}

// Events for a mission that is not in today's list are dropped without a UI update.
void DailyMissionApi::UpdateMission(MissionType type, int val) {
  Mission* m = Find(type);
  if (!m) return;
  m->UpdateProgress(val);
  if (onUpdateUI) onUpdateUI();
}

void DailyMissionApi::SetMission(MissionType type, int val) {
  Mission* m = Find(type);
  if (!m) return;
  m->SetProgress(val);
  if (onUpdateUI) onUpdateUI();
}

Task<void> DailyMissionApi::CheckAvaitableMission() { return CheckRun(Ref<DailyMissionApi>(this)); }

Task<void> DailyMissionApi::CheckRun(Ref<DailyMissionApi> self) {
  co_await Delay(100);
  // The component may have gone during the delay; the same test follows the day check below.
  if (!self) co_return;
  ActiveMission answer;
  // A failure here leaves the previous answer and mission list in place.
  try {
    if (!APILoadingController::instance) throw std::runtime_error("no time controller");
    auto check = APILoadingController::instance->CheckActiveEvent();
    answer = co_await std::move(check);
  } catch (const std::exception& e) {
    Log::Warning(std::string("Daily missions: the day check failed: ") + e.what());
    LogEvent::Init_Error("CheckAvaitableMission");
    co_return;
  }
  if (!self) co_return;
  self->activeMission = answer;
  self->activeMissionRealtime = Clock::UnixNow();
  ++self->dayCheckCount;
  // Without a time the current missions stay, though the answer and the check count above have
  // already been updated.
  if (answer.dayStatus == -1) co_return;
  // Clearing the stored flag makes the reset a debt: if the list cannot be built now, the next
  // successful load still wipes the old progress, even when that check reports the same day.
  if (answer.dayStatus == 1) self->SetIsCurrentMissionDay(false);
  Pray::Log("day " + std::to_string(Configs::dayOfMission.Get()) + " " + std::to_string(answer.dayStatus));
  Pray::Log("Get unix time from server " + std::to_string(answer.currentUnixTime));
  self->LoadDataLocal(Configs::dayOfMission);
}

// A mission that pays nothing, asks for nothing or for a wild count is left out with a line.
void DailyMissionApi::CheckMissions(AllMission& all, std::string_view source) {
  constexpr int kMost = 1'000'000;
  // Runs before the day's record is copied, so dropped missions do not count towards the gift's
  // require. The label uses the list index from 0, not the record's day number.
  for (size_t d = 0; d < all.listMissionByDay.size(); ++d)
    content::DropBad(all.listMissionByDay[d].missions, source, "listMissionByDay[" + std::to_string(d) + "].missions",
                     [](const Mission& m) -> std::string {
                       if (m.rewardValue <= 0 || m.rewardValue > kMost)
                         return "rewardValue " + std::to_string(m.rewardValue) + " is outside 1 to " + std::to_string(kMost);
                       if (m.require <= 0 || m.require > kMost)
                         return "require " + std::to_string(m.require) + " is outside 1 to " + std::to_string(kMost);
                       if (m.numberOfAds < 0 || m.numberOfAds > 100)
                         return "numberOfAds " + std::to_string(m.numberOfAds) + " is outside 0 to 100";
                       return {};
                     },
                     [](const Mission& m) { return m.missionType; });
}

// Returns without waiting, so the new list may not be there yet when the caller goes on.
void DailyMissionApi::LoadDataLocal(int day) {
  Forget(LoadDataLocalRun(Ref<DailyMissionApi>(this), day), "LoadDataLocal");
}

Task<void> DailyMissionApi::LoadDataLocalRun(Ref<DailyMissionApi> self, int day) {
  std::optional<AllMission> parsed;
  std::string source = "daily_mission_data";
  if (!Configs::dailyMissionData.empty()) {
    Pray::Log("Load mission from firebase success");
    parsed = json::FromText<AllMission>(Configs::dailyMissionData, "daily_mission_data");
    // A broken remote text must not leave the player without missions.
    if (!parsed) Log::Warning("Daily missions: daily_mission_data is not valid JSON; using the packed missions");
  }
  if (!parsed) {
    std::optional<std::string> text;
    try {
      auto load = LoadJsonAsync(kPackedData);
      text = co_await std::move(load);
    } catch (const std::exception& e) {
      Log::Warning(std::string("Daily missions: ") + e.what());
      LogEvent::Init_Error("CheckAvaitableMission_LoadDataLocal");
    }
    source = kPackedData;
    if (text) {
      parsed = json::FromText<AllMission>(*text, kPackedData);
      // Stored only once it has parsed, so the next load can use this text without reading the
      // packed data again.
      if (parsed) Configs::dailyMissionData = *text;
    }
  }
  if (!self) co_return;
  // Cleared before the result is checked, so bad data leaves an empty list, not another day's
  // missions. Videos still playing for the old missions find their weak pointers expired.
  self->m_missions.clear();
  if (!parsed) {
    LogEvent::Init_Error("CheckAvaitableMission_ParsteJson");
    co_return;
  }
  CheckMissions(*parsed, source);
  self->allMission = std::move(parsed);
  LogEvent::complete_funtion("CheckAvaitableMission_LoadDataLocal");
  // A day missing from the data ends the load with an empty list and the day flag untouched, so a
  // due reset stays due.
  try {
    self->GetListMissionByDay(day);
  } catch (const std::exception& e) {
    Log::Warning(std::string("Daily missions: ") + e.what());
    co_return;
  }
  const auto& record = *self->listMissionByDay;
  auto gift = std::make_shared<Mission>();
  // One claim per mission: a day with 5 missions left after the check needs 5 claims to unlock the
  // gift.
  gift->require = static_cast<int>(record.missions.size());
  gift->rewardType = record.rewardType;
  auto value = json::ParseInt(record.rewardValue);
  // The reward comes as text: "50" gives 50, while unreadable text or a number too big for an int,
  // such as "3000000000", gives -1.
  gift->rewardValue = value && *value >= INT32_MIN && *value <= INT32_MAX ? static_cast<int>(*value) : -1;
  gift->typeMission = TypeMission::Secret;
  gift->missionType = MissionTypeName(MissionType::SECERT_GIFT);
  self->m_missions.push_back(gift);
  // Copies, so progress and status changes do not reach the parsed data.
  for (const auto& m : record.missions) self->m_missions.push_back(std::make_shared<Mission>(m));
  if (!self->isCurrentMissionDay()) {
    // The day's flag and its reset are one write: a kill between them would carry
    // yesterday's progress and claims into the new day.
    Prefs::Batch batch;
    self->SetIsCurrentMissionDay(true);
    for (auto it = self->m_missions.rbegin(); it != self->m_missions.rend(); ++it) (*it)->ResetMission();
    batch.Commit();
  }
}

// Matches the record's own day number, not its place in the list, and takes the first match.
// Throws when the data was never loaded or has no such day.
void DailyMissionApi::GetListMissionByDay(int day) {
  if (allMission)
    for (const auto& record : allMission->listMissionByDay)
      if (record.day == day) {
        listMissionByDay = record;
        return;
      }
  throw std::runtime_error("the mission data has no day " + std::to_string(day));
}

// Waits for a connection only if there is none at the start; when already online it ends without
// checking the day. With no device service the network counts as reachable.
Task<void> DailyMissionApi::OfflineWait() {
  auto reachable = [] {
    auto device = sdk::Services::Get().device;
    return !device || device->NetworkReachability() != sdk::Reachability::NotReachable;
  };
  if (reachable()) co_return;
  while (!isInternetAvalable) {
    if (reachable()) {
      isInternetAvalable = true;
      // popupReload can take over by returning true; if it is unset or returns false, the day
      // check starts here. Either way the loop ends after the first time the network is back.
      if (!(popupReload && popupReload())) Forget(CheckAvaitableMission(), "CheckAvaitableMission");
    } else {
      Pray::Log(" OnApplicationFocus Không có kết nối mạng");
    }
    if (isInternetAvalable) break;
    co_await DelaySeconds(offlineRetrySeconds);
  }
}
