// The customer-care front end over the support SDK. The SDK's main object starts the SDK when it
// is activated (InitZendesk, when the settings open); the feedback button then opens the SDK's
// create-request form with the main object's tags, once the SDK says it is initialised.
// Before that the button only logs. One per scene: the first is `instance`. Main thread.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

// The support SDK's main object: activating it starts the SDK.
class ZendeskMain : public engine::Component {
 public:
  // The tags every request carries.
  std::vector<std::string> commonTags = {"bouquet", "android"};

 protected:
  void OnEnable() override;
};

class QWCustomerCare : public engine::Component {
 public:
  static inline engine::Ref<QWCustomerCare> instance;
  static constexpr const char* kAddress = "Assets/Resources_moved/UI/QWCustomerCare.prefab";

  engine::Ref<ZendeskMain> zendesk;

  // Activates the SDK's main object when it is inactive.
  void InitZendesk();
  void OpenFeedBack();

  // The object with its inactive SDK main object.
  static engine::GameObject* Build(engine::GameObject* parent);

 protected:
  void Awake() override {
    if (!instance) instance = this;
  }
};
