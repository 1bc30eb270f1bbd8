// A text that shows a localization key and follows language changes while it is enabled
// (and catches up when it is enabled again). A key the tables lack shows the fallback.
#pragma once
#include <string>

#include "core/Look.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

// Moved to core/Look.h; kept until the callers move.
using LocalizedLabel = look::LanguageLabel;
inline void FitTextWidth(engine::ui::Text* text, int largest, int smallest = 14) {
  look::FitTextLine(text, largest, smallest);
}
