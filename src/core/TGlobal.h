// Static helpers every screen uses: localized texts, the game's clock, time formats, a number
// that counts on screen, a fly-to-target effect, draws without repetition and made-up names.
// Randomness comes from engine::Random, so --seed repeats a run. Main thread.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Math.h"
#include "engine/task/Task.h"
#include "engine/util/Random.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine
namespace engine::render { class Texture; }
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class TGlobal {
 public:
  TGlobal() = delete;

  // The text of key in a localization table for the current language, every "XXX" replaced
  // by var when var is not empty. "LV"/"lv" is the table "LocalVariable". A missing table or
  // key logs "Error table or key" and gives "".
  static std::string GetLocalizedString(std::string_view table, std::string_view key, std::string_view var = {});
  static std::string GetLocalizedString(std::string_view table, std::string_view key, int64_t var);
  // A level text of the Common table ("txt_level_x" and its kin): "{level}" becomes the number
  // where the language places it; XXX, when the format has one, becomes var.
  static std::string LevelText(std::string_view key, int level, std::string_view var = {});
  // The currency's name as the current language words it for amount: type 1 is cash, any other gems.
  static std::string CurrencyName(int type, int64_t amount);
  // True when any character is a letter without case (ideographs and the like).
  static bool IsChinese(std::string_view utf8);

  // Whole seconds from 1970-01-01 00:00 to the local wall-clock time: the game's own clock.
  static int64_t GetUnixTime();
  // A duration in a time-span format ("hh\\:mm", "dd\\:hh\\:mm\\:ss", literals in quotes or
  // after a backslash); anything above 0 and below 60 shows as 60 seconds.
  static std::string SecondToHour(float seconds, std::string_view format = "hh\\:mm");
  // Two-digit minutes and seconds ("05:07"); hours are not shown.
  static std::string SecondToMin(float seconds);
  // "01d:01h:01m:01s".
  static std::string SecondToDateTime(float seconds);

  // Counts show() from start to target over duration seconds, one value a frame, and ends on
  // target (at once when duration is 0). Counting up plays the score sound.
  static engine::Task<void> RunNumberCount(std::function<void(const std::string&)> show, int target, int start,
                                           float duration);
  // The same on a text; stops writing once the text is gone.
  static engine::Task<void> RunNumberCount(engine::ui::Text* text, int target, int start, float duration);
  // Flies target along a curve from start to end in time seconds on host's frame loop, then
  // calls done. Stops when the target or the host goes away.
  static void FlyToTarget(engine::GameObject* target, engine::Vec2 start, engine::Vec2 end, float time,
                          std::function<void()> done, bool isRandom, bool isPlaySound, engine::Component* host);

  // Draws min(count, maxValue) items (all when maxValue is 0) without repetition, in the order
  // drawn; the drawn items are removed from list.
  template <class T>
  static std::vector<T> GetShuffleList(std::vector<T>& list, int maxValue) {
    size_t n = list.size();
    if (maxValue != 0 && static_cast<size_t>(std::max(maxValue, 0)) < n) n = static_cast<size_t>(std::max(maxValue, 0));
    std::vector<T> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
      int k = engine::Random::Range(0, static_cast<int>(list.size()));
      out.push_back(std::move(list[k]));
      list.erase(list.begin() + k);
    }
    return out;
  }
  // A first name from the voting names (with a surname when asked); made up when none loaded.
  static std::string GetRandomName(bool isGetSurname);
  // Syllables of a consonant and a vowel; the first consonant in capitals.
  static std::string GenerateName(int len);

  // Thins a flight path: midpoints of far-apart pairs, then the last point.
  static std::vector<engine::Vec2> RemoveDuplicateVector(const std::vector<engine::Vec2>& points);

  static bool IsPointerOverUIObject();

  // The texture without its transparent margins, leaving one transparent row and column at
  // the low edges (as the photo of the look expects); an axis that would come out empty is
  // kept whole.
  static std::shared_ptr<engine::render::Texture> Crop(const engine::render::Texture& texture);
  // A new texture of the target size, each pixel the bilinear sample at (x / w, y / h).
  static std::shared_ptr<engine::render::Texture> ScaleTexture(const engine::render::Texture& source, int targetWidth,
                                                               int targetHeight);
};

// Layout setters used by the safe-area filter.
struct RectTransformExtensions {
  // The top edge lies `top` below the parent's top edge.
  static void SetTop(engine::ui::RectTransform& rect, float top);
  static void SetBottom(engine::ui::RectTransform& rect, float bottom);
};

// An in-place Fisher-Yates shuffle.
struct SufferList {
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    for (size_t k = list.size(); k >= 2; --k) {
      int j = engine::Random::Range(0, static_cast<int>(k));
      std::swap(list[j], list[k - 1]);
    }
  }
};

// The developer log: writes only while the developer panel exists.
class Pray {
 public:
  static bool Enabled();
  static void Log(std::string_view message);
  static void LogError(std::string_view message);
  static void LogWarning(std::string_view message);
  // "name=value".
  template <class T>
  static void Log(std::string_view name, const T& value) {
    if (!Enabled()) return;
    if constexpr (std::is_arithmetic_v<T>) Log(std::string(name) + "=" + std::to_string(value));
    else Log(std::string(name) + "=" + std::string(value));
  }
};

// The player: name and avatar saved, the last battle score not.
class UserInfo {
 public:
  static inline int Score = 0;

  // "USER_NAME"; made up as "Player_" + 100..998 and stored on the first read.
  struct UserNameProperty {
    std::string Get() const;
    void Set(std::string_view name) const;
    operator std::string() const { return Get(); }
    const UserNameProperty& operator=(std::string_view name) const { Set(name); return *this; }
  };
  // "USER_AVATAR", "1" when none is stored; the sprite is "avatar_" + this.
  struct AvatarProperty {
    std::string Get() const;
    void Set(std::string_view avatar) const;
    operator std::string() const { return Get(); }
    const AvatarProperty& operator=(std::string_view avatar) const { Set(avatar); return *this; }
  };
  static constexpr UserNameProperty UserName{};
  static constexpr AvatarProperty avatar{};
};
