// The "Game" scene as the dress-up pieces need it: the world (camera, background, the player's
// model, equip effects), the two catalogue bars and a harness that opens a task and drives the
// dressing until the match's own controller and game screen take over. Also the bodies of the
// script commands `open-game TASK_ID` and `expect-worn TYPE ITEM|none [SCORE]`.
// Main thread.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

class RyFashionCategoriesController;

// Registers the "Game" scene.
void RegisterDressupScenes();

// GameUI/Harness: opens a task with the match's opening steps (items kept in file order) and
// logs "Harness: task <id> ready"; its buttons switch to make-up and back, preview, and log the
// submission test ("Submit test: <SubmitSTT>").
class GameHarness : public engine::Component {
 public:
  static inline engine::Ref<GameHarness> instance;

  engine::Ref<engine::GameObject> btnMakeUp;
  engine::Ref<engine::GameObject> btnDress;
  engine::Ref<engine::GameObject> btnPreview;
  engine::Ref<engine::GameObject> btnCheck;
  engine::Ref<engine::ui::RectTransform> panelDressUp;
  engine::Ref<engine::ui::Canvas> panelDressUpParentCanvas;
  engine::Ref<engine::ui::RectTransform> panelMakeUp;
  engine::Ref<engine::ui::Canvas> panelMakeUpParentCanvas;
  bool isOpening = false;
  bool isReady = false;
  bool isPreview = false;

  // False (logged) when the task, its topic file or its model cannot be opened.
  static engine::Task<bool> OpenTask(engine::Ref<GameHarness> self, std::string taskId);

  void MakeUp();
  void Dress();
  void Preview();
  void Check();

 protected:
  void Awake() override;
};

namespace dressup {

// Bodies of the script commands: an empty text when the line passed, else what failed.
engine::Task<std::string> OpenGameCommand(std::vector<std::string> args);
std::string ExpectWornCommand(const std::vector<std::string>& args);

}  // namespace dressup
