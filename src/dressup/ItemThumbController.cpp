/*
 * Keeps the item list of one bar and fills the grid's recycled cells from it. Attach gives the
 * grid its two callbacks, one that makes a cell and one that binds it; InitThumb then swaps the
 * list, scrolls and has the visible cells bound.
 */
#include "dressup/ItemThumbController.h"

#include "dressup/RyFashionThumb.h"
#include "engine/log/Log.h"

using namespace engine;
using namespace engine::ui;

void ItemThumbController::Attach(VirtualGrid* virtualGrid) {
  grid = virtualGrid;
  if (!virtualGrid) return;
  bool dress = isDressThumbs;
  virtualGrid->createCell = [dress](GameObject* content) { return RyFashionThumb::Build(content, dress); };
  Ref<ItemThumbController> self(this);
  virtualGrid->bindCell = [self](GameObject* cell, int index) {
    if (self) self->BindCell(cell, index);
  };
}

void ItemThumbController::BindCell(GameObject* cell, int index) {
  // The grid may ask for an index the current list no longer has; such a cell is left as it is.
  if (index < 0 || index >= static_cast<int>(ryFashionItems.size())) return;
  RyFashionItem* item = ryFashionItems[index];
  RyFashionThumb* thumb = cell ? cell->GetComponent<RyFashionThumb>() : nullptr;
  if (!thumb || !item) return;
  cell->SetName("thumb_" + item->id);
  Forget(thumb->InitFashionItemThumb(item), "thumbnail " + item->id);
  Log::Info("Updating item at index " + std::to_string(index) + "/" + std::to_string(ryFashionItems.size()));
}

void ItemThumbController::InitThumb(std::vector<RyFashionItem*> fashionItems, int normalizedPosition) {
  ryFashionItems = std::move(fashionItems);
  VirtualGrid* g = grid.get();
  if (!g) return;
  // The count change re-binds what stays in view; bind each cell once, after it.
  auto bind = std::move(g->bindCell);
  // Cleared explicitly, since a moved-from std::function is left in an unspecified state and might
  // still be called by the steps below.
  g->bindCell = nullptr;
  g->SetItemCount(static_cast<int>(ryFashionItems.size()));
  if (ScrollRect* scroll = g->GetComponent<ScrollRect>()) {
    if (g->axis == Axis::Vertical) scroll->SetVerticalNormalizedPosition(static_cast<float>(normalizedPosition));
    else scroll->SetHorizontalNormalizedPosition(static_cast<float>(normalizedPosition));
    scroll->StopMovement();
  }
  g->OnUiLayout();
  g->bindCell = std::move(bind);
  g->Refresh();
}
