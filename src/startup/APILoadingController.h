// The first scene's controller, kept for the whole run: it starts the boot (country detection
// when none is stored, then the loading screen) behind a full-screen cover, and makes the
// game's two plain web requests: the player's country, once per installation, and the server
// time, from which CheckActiveEvent tells whether a new mission day has begun.
// Requests never block frames; each ends at its 4000 ms time-out at the latest. Main thread.
#pragma once
#include <cstdint>
#include <string>

#include "engine/json/Json.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

// The time service's answer; only unixtime is used.
struct TimeApi {
  std::string datetime;
  int64_t unixtime = 0;
};
BQ_JSON_FIELDS(TimeApi, datetime, unixtime)

// The geolocation service's answer; only country (the country's name) is used.
struct Country {
  std::string status, country, countryCode, region, regionName, city, zip;
  double lat = 0, lon = 0;
  std::string timezone, isp, org, as, query;
};
BQ_JSON_FIELDS(Country, status, country, countryCode, region, regionName, city, zip, lat, lon, timezone, isp, org,
               as, query)

// The answer of one mission-day test.
struct ActiveMission {
  int dayStatus = -2;            // -1 no time, 0 the same day, 1 a new day (rolled over just now)
  int64_t timeSpan = 0;          // seconds from the time used to its next midnight
  double currentUnixTime = 0;    // the same span in seconds (not a point in time)
};

class APILoadingController : public engine::Component {
 public:
  static inline engine::Ref<APILoadingController> instance;
  static constexpr const char* saveKeyUnixTime = "LastUnixString";
  static constexpr const char* kTestNextDayKey = "TestNextDayInt";
  // Both requests give up after this long (tests shorten it).
  static inline int requestTimeoutMs = 4000;
  // The geolocation service: answers GET with a Country object for the caller's address.
  static constexpr const char* kDefaultGeoApi = "http://ip-api.com/json";
  static inline std::string geoApiUrl = kDefaultGeoApi;

  engine::Ref<engine::ui::Image> mask;
  TimeApi currentTime;
  int64_t m_currentTime = -1;

  // Stores the country name in Configs::tempCountry, or "ALL" when it cannot be had.
  engine::Task<void> DetectCountry();
  // The service's unix seconds, or -1 (no answer, no usable unixtime, a body that does not parse).
  engine::Task<int64_t> GetCurrentTime(std::string url);
  // Rolls the mission day over when the server's date has moved on since the last roll-over.
  engine::Task<ActiveMission> CheckActiveEvent();
  // Fades the cover out in 0.25 s, then destroys it.
  void FadeAndDestroy();

  // The mission-day rule on seconds already had (-1: none); also the part tests drive.
  static ActiveMission DecideDay(int64_t seconds);
  // The country to store for a reply body ("ALL" for an empty, unparsable or country-less reply).
  static std::string CountryFromReply(const std::string& body);
  // The time in a reply body; nullopt when the body is not a time object with a whole unixtime.
  static std::optional<int64_t> UnixTimeFromReply(const std::string& body);

 protected:
  void Awake() override;
  void Start() override;

 private:
  static engine::Task<void> DetectCountryRun();
  bool fading_ = false;
};
