// A one-line notice: ShowNotification puts the text in and shows the container; its close
// button hides it. One per scene: a second copy destroys its own object.
#pragma once
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

class SimpleNotificationPopup : public engine::Component {
 public:
  static inline engine::Ref<SimpleNotificationPopup> instance;
  static constexpr const char* kAddress = "Assets/Resources_moved/UI/SimpleNotificationPopup.prefab";

  engine::Ref<engine::ui::Text> txtContent;
  engine::Ref<engine::GameObject> container;

  void ShowNotification(const std::string& content);
  void Close();

  static engine::GameObject* Build(engine::GameObject* parent);

 protected:
  void Awake() override;
};
