// A text that shows a localization key and follows language changes while it is enabled
// (and catches up when it is enabled again). A key the tables lack shows the fallback.
#pragma once
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "live/LiveUi.h"

// Sets the largest font size, down to smallest, at which the text fits its box's width on one
// line (a word of another language may be longer than the English one).
void FitTextWidth(engine::ui::Text* text, int largest, int smallest = 14);

class LocalizedLabel : public engine::Component {
 public:
  std::string table;
  std::string key;
  std::string fallback;
  int fitLargest = 0;  // > 0: the text shrinks from this size until it fits on one line

  void Refresh();
  // Puts a label on the text object.
  static LocalizedLabel* Attach(engine::ui::Text* text, std::string table, std::string key, std::string fallback,
                                bool fit = true);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  live::LanguageSubscription language_;
  bool fitted_ = false;
};
