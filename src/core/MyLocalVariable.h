// A localized text with a level-number variable: the text of `localizedString` with
// "{" + varName + "}" replaced by the level being played (Configs::LevelIndex + 1, taken once at
// start). The text is written again, with the same number, whenever the localized strings change.
#pragma once
#include <map>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

// A localized string set in the scene: a table and a key.
struct LocalizedString {
  std::string table;
  std::string key;
  // Raised by the localization whenever the texts change (a change of language).
  static engine::ui::Event<>& Changed();
  // The text with every "{name}" of vars replaced by its number.
  std::string GetLocalizedString(const std::map<std::string, int>& vars) const;
};

class MyLocalVariable : public engine::Component {
 public:
  std::string varName;
  LocalizedString localizedString;
  std::map<std::string, int> keyValuePairs;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Refresh();
  engine::ui::Text* text_ = nullptr;
  int listener_ = 0;
};
