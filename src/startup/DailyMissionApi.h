// Daily missions: the data (packed file or its remote override), today's list (the secret gift
// first, then the day's missions), progress stored per mission type, the operations through
// which the game advances missions, the reset on a new mission day and the wait for the network
// after an offline start. One instance lives for the whole run. Main thread.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DynamicLoading.h"
#include "core/RYData.h"
#include "engine/json/Json.h"
#include "engine/task/Task.h"
#include "startup/APILoadingController.h"

enum class MissionType {
  WIN_XXX_MATCHES = 0,
  WIN_XXX_MATCHES_IN_A_ROW = 1,
  COMPLETE_XXX_MATCHES = 2,
  EARN_XXX_SOFT_CURRENCY = 3,
  COLLECT_XXX_POINTS = 4,
  BUY_XXX_ITEM_AD = 5,
  BUY_XXX_ITEM_SOFT_CURRENCY = 6,
  BUY_XXX_ITEM_HARD_CURRENCY = 7,
  TAKE_XXX_PHOTO = 8,
  SHARE_XXX_TIME = 9,
  SECERT_GIFT = 10,
};
// The name a mission's missionType holds (also its progress key).
const char* MissionTypeName(MissionType type);

enum class MissionCardStatus { Doing = 0, Finish = 1, Rewarded = 2 };
enum class TypeMission { Normal = 0, Secret = 1 };

class Mission {
 public:
  static constexpr const char* MsFinish = "MS_FINISH";
  static constexpr const char* MsRewarded = "MS_REWARDED";
  static constexpr const char* MsAdsProgress = "MS_ADS_PROGRESS";

  int rewardValue = 0;
  TypeMission typeMission = TypeMission::Normal;
  std::string rewardType;
  int require = 0;
  RyLanguage title;
  std::string missionType;
  int numberOfAds = 0;
  MissionCardStatus missionCardStatus = MissionCardStatus::Doing;
  int progress = 0;

  virtual ~Mission() = default;
  // While Doing: adds val to the stored progress, kept within 0..require.
  virtual void UpdateProgress(int val);
  // While Doing: stores val as the progress.
  virtual void SetProgress(int val);
  void CheckMsStatus();
  // Claims the mission when its stored state is Finish (reached, not claimed); false, and
  // nothing written, otherwise, so a second claim never advances the gift again.
  bool SetClaimed();
  void WatchAdToAdAdsProgress(std::function<void()> onfinish);
  void FinishMission();
  void ResetMission();

  int Progress() const;
  void SetProgressValue(int value);
  int adsProgress() const;
  void SetAdsProgress(int value);
};
BQ_JSON_FIELDS(Mission, rewardValue, typeMission, rewardType, require, title, missionType, numberOfAds,
               missionCardStatus)

class SecretMission : public Mission {};

struct ListMissionByDay {
  int day = 0;
  int progress = 0;
  int require = 0;
  std::string rewardValue;
  std::string rewardType;
  std::vector<Mission> missions;
  int missionCardStatus = 0;
};
BQ_JSON_FIELDS(ListMissionByDay, day, progress, require, rewardValue, rewardType, missions, missionCardStatus)

struct AllMission {
  std::vector<::ListMissionByDay> listMissionByDay;
  std::vector<std::string> typeOfMissions;
};
BQ_JSON_FIELDS(AllMission, listMissionByDay, typeOfMissions)

class DailyMissionApi : public DynamicLoading {
 public:
  static inline engine::Ref<DailyMissionApi> instance;
  static constexpr const char* kPackedData = "Assets/Resources_moved/DM/listMissionByDay.json";
  // Drops the missions with a reward or a requirement of 0 or less (or past 1 000 000), or a
  // count of videos outside 0 to 100, one log line each naming source, day and mission.
  static void CheckMissions(AllMission& all, std::string_view source);
  static constexpr const char* kStartNewMissionKey = "IsStartNewMission";
  static inline double offlineRetrySeconds = 5.0;
  // The daily-mission popup's reload, while the popup exists; false when there is none.
  static inline std::function<bool()> popupReload;
  // The popup's notice of new missions, once every mission of the day has been claimed.
  static inline std::function<void()> showNewMissionsNotice;

  std::optional<AllMission> allMission;
  std::vector<std::shared_ptr<Mission>> m_missions;
  std::optional<::ListMissionByDay> listMissionByDay;
  std::function<void()> onUpdateUI;
  ActiveMission activeMission;
  // The wall clock (true unix seconds) when activeMission was stored: its span to midnight
  // counts from then. Day checks that stored an answer so far in this run.
  int64_t activeMissionRealtime = 0;
  int dayCheckCount = 0;
  bool isInternetAvalable = false;

  // Seconds left of today's mission day by the last day check, counted from when it answered.
  double SecondsToNextDay() const;

  bool isCurrentMissionDay() const;
  void SetIsCurrentMissionDay(bool value);

  void UpdateMission(MissionType type, int val);
  void SetMission(MissionType type, int val);
  // The day check, then a rebuild of today's list that is started but not awaited.
  engine::Task<void> CheckAvaitableMission();
  void LoadDataLocal(int day);
  // Sets listMissionByDay to the first record of that day; throws when there is none.
  void GetListMissionByDay(int day);
  // The first mission of today's list of that type; null when there is none.
  Mission* Find(MissionType type) const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  static engine::Task<void> CheckRun(engine::Ref<DailyMissionApi> self);
  static engine::Task<void> LoadDataLocalRun(engine::Ref<DailyMissionApi> self, int day);
  engine::Task<void> OfflineWait();
};
