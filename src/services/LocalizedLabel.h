// A text that shows a localization key and follows language changes while it is enabled
// (and catches up when it is enabled again). A key the tables lack shows the fallback.
#pragma once
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

class LocalizedLabel : public engine::Component {
 public:
  std::string table;
  std::string key;
  std::string fallback;

  void Refresh();
  // Puts a label on the text object.
  static LocalizedLabel* Attach(engine::ui::Text* text, std::string table, std::string key, std::string fallback);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int listener_ = 0;
};
