// Where the boot, the settings and the developer panel reach screens built on top of them: each
// hook is filled by the screen that owns it while it exists; an empty hook means that screen is
// not there and the call does nothing.
#pragma once
#include <functional>

struct StartupHooks {
  // Destroys the daily-missions screen (DailyMissionController).
  static inline std::function<void()> closeDailyMissions;

  static void CloseDailyMissions() { if (closeDailyMissions) closeDailyMissions(); }
  static void Reset() { closeDailyMissions = {}; }
};
