// The match's shared state on the "Game" scene, as the model, the catalogue and the scoring read
// it. The match's flows (opening, phases, submission, leaving) build on this. One per scene: a
// second copy destroys its object. Main thread.
#pragma once
#include <string>

#include "core/DynamicLoading.h"
#include "core/RYData.h"
#include "engine/scene/Scene.h"

class RyFashionModelController;
class RyFashionCategoriesController;

class TopicController : public DynamicLoading {
 public:
  static inline engine::Ref<TopicController> instances;

  // The chosen task: a record of the content holder, shared for the run.
  RyTask* currentTask = nullptr;
  engine::Ref<RyFashionModelController> modelController;
  std::string require_topic;
  // The topic file of the match: the items offered per clothing type. Items point into it.
  RyTopic currentTopic;
  engine::Ref<RyFashionCategoriesController> dressCategoriesController;
  engine::Ref<RyFashionCategoriesController> makeUpCategoriesController;
  // The bars' current tabs (written by the tabs); none until a tab is made current.
  RyType* currentDressType = nullptr;
  RyType* currentMakeUpType = nullptr;
  bool isInitPlayer1 = false;
  // The battle tuning of the match's level.
  GroupTask groupTask;
  // The match is the first-play tutorial's (fixed when the topic is set up, so a tutorial
  // finished at the submit tap still counts here).
  bool isTutorialMatch = false;

  // The look's total: the scores of its chosen items, rounded half away from zero.
  static int GetModelScore(const RyFashionModelController& model);

 protected:
  void Awake() override;
};
