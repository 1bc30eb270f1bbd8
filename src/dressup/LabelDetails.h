// One category tab of a catalogue bar, and its icon. A tab shows its type's icon in the normal
// or the selected look, and a tick while its category holds a wearable item. Tapping a tab that
// is not its bar's current tab makes it current, drops unpaid items from the model and tells
// the bar to fill its thumbnails (OnDressLableClick / OnMakeUpLableClick). Main thread.
#pragma once
#include <optional>
#include <string>

#include "core/DynamicLoading.h"
#include "core/RYData.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

class RyFashionThumb;

class LabelDetailsIcon : public DynamicLoading {
 public:
  std::string url;
  engine::Ref<engine::ui::Image> uiSprite;
  std::optional<engine::CancellationSource> cts;

  // Loads the icon from the content folder. The load before it is cancelled first, so a
  // recycled tab never ends on an older icon; a failed load leaves the image as it was.
  engine::Task<void> SetUpIcon(std::string url);

 protected:
  void OnDestroy() override;

 private:
  static engine::Task<void> SetUpIconRun(engine::Ref<LabelDetailsIcon> self, std::string url,
                                         engine::CancellationToken token);
};

class LabelDetails : public DynamicLoading {
 public:
  // Where the tick and the empty mark sit (anchored), by bar and look.
  static constexpr engine::Vec2 kDressTickNormal{-16.2f, 1.7f}, kDressTickSelected{-40, 1.7f};
  static constexpr engine::Vec2 kMakeUpTickNormal{58.7f, 46.6f}, kMakeUpTickSelected{58.7f, 53.9f};

  // Scene data.
  bool IsDressUpLable = true;
  engine::Ref<LabelDetailsIcon> iconCategorieNormal;
  engine::Ref<LabelDetailsIcon> iconCategorieSelected;
  engine::Ref<engine::ui::Image> bgSelect;
  engine::Ref<engine::ui::Image> bgNormal;
  engine::Ref<engine::ui::RectTransform> tick;
  engine::Ref<engine::ui::RectTransform> unTick;
  engine::Ref<engine::ui::Button> button;

  // The tab's clothing type (a content record).
  RyType* ryType = nullptr;

  void InitItemLabel(RyType* rY);
  // The tab's button.
  void SelectType();
  void CategorieClick(bool isChangeType);
  void SetSelect();
  void SetNormal();
  void CheckIsEquipFashionType(const std::string& id);
  void SetCompleteSelectType();
  void SetNotCompleteSelectType();
  void SetIsEquipItem();

  // Listeners.
  void OnLabelDetailClick(LabelDetails* labelDetails);
  void OnThumbClick(RyFashionThumb* ryFashionThumb);
  void OnItemBuyClick(RyFashionItem* ryFashionItem);

  // True when this tab is its bar's current tab in the match.
  bool IsCurrentTab() const;

  // A tab cell of the dress bar or the make-up bar.
  static engine::GameObject* Build(engine::GameObject* parent, bool isDressUp);

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RemoveListeners();
  void PlaceMarks(bool selected);
  bool listening_ = false;
};
