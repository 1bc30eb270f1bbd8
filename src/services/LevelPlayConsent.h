// The child-directed settings handed to the mediation's network adapters before it starts:
// every one says the audience is not child-directed.
#pragma once
#include <string>
#include <utility>
#include <vector>

struct LevelPlayConsent {
  // Key and value of each setting, in the order they are set.
  static const std::vector<std::pair<std::string, std::string>>& MetaData();
  static void SetLevelPlayConsent();
};
