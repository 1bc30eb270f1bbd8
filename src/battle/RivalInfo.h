// The current opponent, in memory only: chosen by the battle intro's search (avatar number and
// a first name), given its score by the final battle, read by the result panel. Kept until the
// next intro; nothing of it is saved. Main thread.
#pragma once
#include <string>

struct RivalInfo {
  static inline std::string RivalName;
  // The avatar number: the opponent's picture is the registered sprite "avatar_" + this.
  static inline std::string avatar = "1";
  static inline int Score = 0;

  static void Reset() {
    RivalName.clear();
    avatar = "1";
    Score = 0;
  }
};
