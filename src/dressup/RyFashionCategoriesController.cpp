/*
 * Turns the task's type list into grid cells and answers tab events with a filtered item list.
 * InitData has to fill the type lists before InitDressUpLable or InitMakeUpLable sets the grid's
 * count, because cells are bound by index into tabs(). A tab change arrives over the event bus,
 * OnTabClick drops those of the other bar, and SelectCategorie passes the wearable items to the
 * thumbnail controller. The lists hold plain pointers into the content and the match's current
 * topic, so they are good only while those records stay in place.
 */
#include "dressup/RyFashionCategoriesController.h"

#include <algorithm>

#include "core/Configs.h"
#include "core/EventDispatcher.h"
#include "dressup/ItemThumbController.h"
#include "dressup/LabelDetails.h"
#include "dressup/TopicController.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "startup/LoadingController.h"

using namespace engine;
using namespace engine::ui;

void RyFashionCategoriesController::Attach(VirtualGrid* virtualGrid) {
  grid = virtualGrid;
  if (!virtualGrid) return;
  bool dress = IsDressUpCategoriesController;
  // The bar's kind is copied here, so IsDressUpCategoriesController must be set before Attach.
  virtualGrid->createCell = [dress](GameObject* content) { return LabelDetails::Build(content, dress); };
  // The grid keeps this callback; the Ref makes a bind after the controller's end do nothing.
  Ref<RyFashionCategoriesController> self(this);
  virtualGrid->bindCell = [self](GameObject* cell, int index) {
    if (self) self->BindCell(cell, index);
  };
}

void RyFashionCategoriesController::Start() {
  if (!Configs::IsFinishTut)
    if (VirtualGrid* g = grid.get())
      if (auto* scroll = g->GetComponent<ScrollRect>()) scroll->SetEnabled(false);
  Forget(StartRun(Ref<RyFashionCategoriesController>(this)), "catalogue bar");
}

Task<void> RyFashionCategoriesController::StartRun(Ref<RyFashionCategoriesController> self) {
  co_await NextFrame();
  if (!self || self->listening_) co_return;
  EventDispatcher* bus = EventDispatcher::Instance.get();
  if (!bus) co_return;
  // Each bar listens to both events; OnTabClick sorts them out by the tab's own flag.
  for (EventID id : {EventID::OnDressLableClick, EventID::OnMakeUpLableClick})
    bus->RegisterListener(id, self.get(), [self](const std::any& p) {
      // The pointer form of any_cast gives null for a payload of another type instead of throwing.
      auto tab = std::any_cast<LabelDetails*>(&p);
      if (self && tab) self->OnTabClick(*tab);
    });
  self->listening_ = true;
}

void RyFashionCategoriesController::RemoveListeners() {
  if (!listening_) return;
  listening_ = false;
  if (EventDispatcher* bus = EventDispatcher::Instance.get())
    for (EventID id : {EventID::OnDressLableClick, EventID::OnMakeUpLableClick}) bus->RemoveListener(id, this);
}

void RyFashionCategoriesController::OnDisable() { RemoveListeners(); }

void RyFashionCategoriesController::InitData() {
  // Cleared before the checks, so without content, match or task every list ends empty and not
  // stale.
  ryTypes.clear();
  ryItemTypes.clear();
  dressUpTypes.clear();
  makeupTypes.clear();
  LoadingController* content = LoadingController::instances.get();
  TopicController* match = TopicController::instances.get();
  if (!content || !match || !match->currentTask) return;
  for (RyType& t : content->gameData.values.types) {
    ryTypes.push_back(&t);
    // emplace keeps the first record when two types share an id.
    ryItemTypes.emplace(t.id, &t);
  }
  for (const std::string& id : match->currentTask->filter_types) {
    auto it = ryItemTypes.find(id);
    if (it == ryItemTypes.end()) {
      Log::Error("Catalogue: task " + match->currentTask->id + " names the type \"" + id + "\", which the content does not know");
      continue;
    }
    RyType* t = it->second;
    (t->category == "dress_up" || t->category == "style" ? dressUpTypes : makeupTypes).push_back(t);
  }
  auto byOrder = [](const RyType* a, const RyType* b) {
    // An order that is not a number sorts as 0, ahead of the positive ones. Orders 2, 1, 2 become
    // 1, 2, 2, with the two equal types left in the task's order.
    auto oa = json::ParseInt(a->order_num), ob = json::ParseInt(b->order_num);
    return oa.value_or(0) < ob.value_or(0);
  };
  for (auto* list : {&dressUpTypes, &makeupTypes}) {
    for (RyType* t : *list)
      if (!json::ParseInt(t->order_num))
        Log::Error("Catalogue: type " + t->id + " has the order \"" + t->order_num + "\", not a whole number");
    std::stable_sort(list->begin(), list->end(), byOrder);
  }
}

void RyFashionCategoriesController::InitDressUpLable() {
  // The count comes from dressUpTypes while BindCell reads tabs(), so this belongs to the dress
  // bar, as InitMakeUpLable belongs to the other one.
  if (VirtualGrid* g = grid.get()) g->SetItemCount(static_cast<int>(dressUpTypes.size()));
}

void RyFashionCategoriesController::InitMakeUpLable() {
  if (VirtualGrid* g = grid.get()) g->SetItemCount(static_cast<int>(makeupTypes.size()));
}

void RyFashionCategoriesController::BindCell(GameObject* cell, int index) {
  const auto& list = tabs();
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  LabelDetails* tab = cell ? cell->GetComponent<LabelDetails>() : nullptr;
  if (!tab) return;
  cell->SetName("tab_" + list[index]->id);
  tab->InitItemLabel(list[index]);
}

Task<void> RyFashionCategoriesController::SelectFirtLabel(bool isChangeCurrentType) {
  return SelectFirstRun(Ref<RyFashionCategoriesController>(this), isChangeCurrentType);
}

Task<void> RyFashionCategoriesController::SelectFirstRun(Ref<RyFashionCategoriesController> self, bool isChange) {
  co_await Delay(20);
  // The bar may be gone after the delay; the first cell is looked up only now, so that it is the
  // one bound at this moment.
  if (!self) co_return;
  VirtualGrid* g = self->grid.get();
  GameObject* first = g ? g->CellAt(0) : nullptr;
  if (LabelDetails* tab = first ? first->GetComponent<LabelDetails>() : nullptr) tab->CategorieClick(isChange);
}

void RyFashionCategoriesController::FocusToLabel(const std::string& id) {
  VirtualGrid* g = grid.get();
  if (!g) return;
  // The cells shown now, in tab order (a tab change may re-bind them).
  std::vector<Ref<LabelDetails>> shown;
  for (auto& [i, cell] : g->visibleCells())
    if (LabelDetails* tab = cell->GetComponent<LabelDetails>(); tab && tab->IsDressUpLable) shown.push_back(tab);
  // Type and id are read at the moment of the click, so a cell re-bound by an earlier click is
  // compared by its new type. The Ref covers cells destroyed in between.
  for (auto& tab : shown)
    if (tab && tab->ryType && tab->ryType->id == id) tab->CategorieClick(true);
}

// Reads the type from the first cell and not from tabs(), so it is null while the grid has no such
// cell.
RyType* RyFashionCategoriesController::FirstRyType() const {
  VirtualGrid* g = grid.get();
  GameObject* first = g ? g->CellAt(0) : nullptr;
  LabelDetails* tab = first ? first->GetComponent<LabelDetails>() : nullptr;
  return tab ? tab->ryType : nullptr;
}

// Searches only the visible cells of the dress bar: a tab scrolled out of view gives null even if
// the task has it.
LabelDetails* RyFashionCategoriesController::GetLabelDetails(const std::string& id) const {
  VirtualGrid* g = grid.get();
  if (!g) return nullptr;
  for (auto& [i, cell] : g->visibleCells())
    if (LabelDetails* tab = cell->GetComponent<LabelDetails>(); tab && tab->IsDressUpLable && tab->ryType && tab->ryType->id == id)
      return tab;
  return nullptr;
}

void RyFashionCategoriesController::OnTabClick(LabelDetails* tab) {
  if (!tab || tab->IsDressUpLable != IsDressUpCategoriesController || !tab->ryType) return;
  SelectCategorie(tab->ryType->children_id);
}

// Items come out in the order of the ids, then in the topic's order: ids "2", "3" list all items
// of "2" first. Only the first topic entry of a type counts, and an id the topic does not offer
// adds nothing.
void RyFashionCategoriesController::SelectCategorie(const std::vector<std::string>& ids) {
  listRyFashionItems.clear();
  listRyFashionItemsFitter.clear();
  TopicController* match = TopicController::instances.get();
  if (!match) return;
  for (const std::string& id : ids) {
    for (RyTopicRequireType& offered : match->currentTopic.types) {
      if (offered.type != id) continue;
      for (RyFashionItem& item : offered.items) listRyFashionItems.push_back(&item);
      break;
    }
  }
  const std::string model = Configs::ModelId;
  // An item that names no models is left out, as it fits none.
  for (RyFashionItem* item : listRyFashionItems)
    if (std::find(item->models.begin(), item->models.end(), model) != item->models.end())
      listRyFashionItemsFitter.push_back(item);
  // Also called with an empty list, so a tab without items does not leave the thumbnails of the
  // tab before it in the controller's hands.
  if (ItemThumbController* thumbs = itemThumbController.get())
    thumbs->InitThumb(listRyFashionItemsFitter, IsDressUpCategoriesController ? 1 : 0);
}
