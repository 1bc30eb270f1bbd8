// The game's native plugin as the version label sees it: GetValue is the plugin's user-agent
// text, "" when there is no plugin or it gives nothing.
#pragma once
#include <string>

#include "engine/scene/Scene.h"

class QWNativeCode : public engine::Component {
 public:
  static inline engine::Ref<QWNativeCode> instance;
  static std::string GetValue();
  static std::string getUserAgent();

 protected:
  void Awake() override {
    if (!instance) instance = this;
  }
};
