// Where the profile reaches the map's HUD, which is built on top of it. Filled by the HUD; an
// empty hook means the HUD is not there and the profile does the step itself. Main thread.
#pragma once
#include <functional>

struct ProfileHooks {
  // MapUIAssistant::ShowUserProfile. Empty: the badge opens the popup itself
  // (UserProfileAssistant::Open: activate, report "user_profile", Show).
  static inline std::function<void()> showUserProfile;

  static void Reset() { showUserProfile = {}; }
};
