// Consent gathering before the boot loads content and starts the outside services: asks the
// consent service to update what it knows and shows its form when one is required. Every
// gathering ends in the completion exactly once, with "" or the service's error message.
// The first controller survives scene loads. Main thread.
#pragma once
#include <functional>
#include <string>

#include "engine/scene/Scene.h"

namespace sdk {
struct ConsentRequest;
}

class CMPController : public engine::Component {
 public:
  using Completion = std::function<void(const std::string& message)>;
  static inline engine::Ref<CMPController> instance;
  static constexpr const char* kTestDeviceHashedId = "5D0E21F94C7B38A6E0D1F52B97C4E813";

  // onComplete may be null. Without a consent service it answers at once with a message.
  void GatherConsent(Completion onComplete);
  static sdk::ConsentRequest Request();

 protected:
  void Awake() override;
};

// Gathers consent when it starts, ignoring the outcome.
class DemoCMP : public engine::Component {
 protected:
  void Start() override;
};

// The change-consent button: hides itself unless the consent service requires privacy options.
class ChangeCMPButton : public engine::Component {
 protected:
  void Start() override;
};
