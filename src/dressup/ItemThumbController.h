// The thumbnail grid of a catalogue bar: cell i of the virtualized grid shows item i. Every bind
// names the cell "thumb_" + item id and logs "Updating item at index i/count". Main thread.
#pragma once
#include <vector>

#include "core/RyFashionItem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

class ItemThumbController : public engine::Component {
 public:
  std::vector<RyFashionItem*> ryFashionItems;
  bool isDressThumbs = true;
  engine::Ref<engine::ui::VirtualGrid> grid;

  // Shows these items from the start of the list: normalizedPosition 1 is the top of a
  // vertical grid, 0 the left end of a horizontal one.
  void InitThumb(std::vector<RyFashionItem*> fashionItems, int normalizedPosition);
  // Makes the grid's cells thumbnails of this bar and binds them to the items.
  void Attach(engine::ui::VirtualGrid* virtualGrid);

 private:
  void BindCell(engine::GameObject* cell, int index);
};
