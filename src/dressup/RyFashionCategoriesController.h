// A catalogue bar's tab list (the dress bar or the make-up bar). It takes its tabs from the
// task's filter_types: dress_up and style types on the dress bar, the rest on the make-up bar,
// each in a stable order by order_num. A tab change of its own bar fills the bar's thumbnails
// with the topic's items of that tab and its child types that the task's model may wear.
// Every tab bind names its cell "tab_" + type id. Main thread.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "core/RYData.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

class ItemThumbController;
class LabelDetails;

class RyFashionCategoriesController : public engine::Component {
 public:
  // Scene data.
  bool IsDressUpCategoriesController = true;
  engine::Ref<ItemThumbController> itemThumbController;
  engine::Ref<engine::ui::VirtualGrid> grid;

  std::vector<RyType*> ryTypes;
  std::unordered_map<std::string, RyType*> ryItemTypes;
  std::vector<RyType*> dressUpTypes;
  std::vector<RyType*> makeupTypes;
  std::vector<RyFashionItem*> listRyFashionItems;
  std::vector<RyFashionItem*> listRyFashionItemsFitter;

  // The tabs of the match's task (both lists, whichever bar this is).
  void InitData();
  void InitDressUpLable();
  void InitMakeUpLable();
  // 20 ms later, the first cell's tab change.
  engine::Task<void> SelectFirtLabel(bool isChangeCurrentType);
  void FocusToLabel(const std::string& id);
  RyType* FirstRyType() const;
  LabelDetails* GetLabelDetails(const std::string& id) const;
  // Fills the thumbnails with the items of these types.
  void SelectCategorie(const std::vector<std::string>& ids);

  // This bar's tabs, in display order.
  const std::vector<RyType*>& tabs() const { return IsDressUpCategoriesController ? dressUpTypes : makeupTypes; }
  // Makes the grid's cells tabs of this bar and binds them to the tabs.
  void Attach(engine::ui::VirtualGrid* virtualGrid);

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  static engine::Task<void> StartRun(engine::Ref<RyFashionCategoriesController> self);
  static engine::Task<void> SelectFirstRun(engine::Ref<RyFashionCategoriesController> self, bool isChange);
  void OnTabClick(LabelDetails* tab);
  void BindCell(engine::GameObject* cell, int index);
  void RemoveListeners();
  bool listening_ = false;
};
