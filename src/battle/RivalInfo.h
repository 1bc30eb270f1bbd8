// The current opponent, for the length of a run: never saved. The battle intro names the
// opponent; the final battle writes the opponent's shown score; the result panel reads all three.
#pragma once
#include <string>

class RivalInfo {
 public:
  RivalInfo() = delete;
  static inline std::string RivalName;
  // The avatar number as text; its sprite is "avatar_" + avatar.
  static inline std::string avatar;
  static inline int Score = 0;

  static void Reset() {
    RivalName.clear();
    avatar.clear();
    Score = 0;
  }
};
