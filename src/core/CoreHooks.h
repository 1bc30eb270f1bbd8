// Where the core helpers reach features that are built on top of them: each hook is filled by
// the feature that owns the behaviour (localization, developer panel, sound, content holder,
// currency header, remote configuration) and left empty until it exists.
// An empty hook means "that feature is not there": the helpers then take the fallback noted.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine { class GameObject; }
struct Names;
struct LevelUnlockTopicGroup;
struct RyLanguage;

struct CoreHooks {
  // The text of key in a localization table for the current language; nullopt when the
  // table or key does not exist. Empty: every lookup fails.
  static inline std::function<std::optional<std::string>(std::string_view table, std::string_view key)> localizedString;
  // The current language's text of a content record. Empty: its English text.
  static inline std::function<std::string(const RyLanguage&)> languageText;
  // Listens to changes of the player's language; gives the call that stops listening (which
  // does nothing once the language holder is gone). Empty, or an empty result: no language is
  // loaded, so nothing changes.
  static inline std::function<std::function<void()>(std::function<void()> onChange)> languageEvent;
  // True while the developer panel exists. Empty: it does not.
  static inline std::function<bool()> developerPanelExists;
  // Plays the sound effect of that name. Empty: silent.
  static inline std::function<void(const std::string& name)> playSound;
  // Plays the particle effect on an object (the fly-to-target effect). Empty: nothing.
  static inline std::function<void(engine::GameObject*)> playParticles;
  // Shows a balance change on the header; the balance is already stored. Empty: no header.
  static inline std::function<void(int currency, int oldBalance, int newBalance, float duration)> showCurrency;
  // True once the analytics service has started. Empty: it has not.
  static inline std::function<bool()> analyticsStarted;
  // Content read through the content holder; null while not loaded.
  static inline std::function<const Names*()> usernames;
  static inline std::function<const LevelUnlockTopicGroup*()> levelUnlockTopics;
  // The cross-promotion list as read.
  static inline std::function<const nlohmann::json*()> moreGames;

  static void Reset() {
    localizedString = {};
    languageText = {};
    languageEvent = {};
    developerPanelExists = {};
    playSound = {};
    playParticles = {};
    showCurrency = {};
    analyticsStarted = {};
    usernames = {};
    levelUnlockTopics = {};
    moreGames = {};
  }
};
