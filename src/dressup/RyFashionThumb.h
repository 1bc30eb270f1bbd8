// One item thumbnail of a catalogue bar and its price badges. A tap puts the item on the model,
// or takes it off again; the thumbnail then shows whether the item is worn, free, owned,
// rented or still to be paid. At most one thumbnail of a bar is in its worn state: every tap
// is posted (OnThumbDressClick / OnThumbMakeUpClick) and the others return to normal.
// A rented item counts its 12 hours down on its thumbnail; when they run out only the rental
// ends (a purchase stays), and a worn item asks to be paid again. Main thread.
#pragma once
#include <optional>

#include "core/DynamicLoading.h"
#include "core/RyFashionItem.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

class RyFashionThumbItemPrice : public engine::Component {
 public:
  engine::Ref<engine::ui::CanvasGroup> thumbItemPriceCanvas;
  engine::Ref<engine::ui::Image> iconCash;
  engine::Ref<engine::ui::Image> iconGem;
  engine::Ref<engine::ui::Text> txtPrice;

  void SetItemPrice(RyFashionItem* ryFashionItem);
  void SetActive();
  void SetDeActive();
  bool shown() const;
};

class RyFashionThumb : public DynamicLoading {
 public:
  static constexpr int HourRent = 12;
  static constexpr float kRentSeconds = HourRent * 3600.f;

  // Scene data.
  bool isDressThumb = true;
  engine::Ref<engine::ui::Image> imgThumb;
  engine::Ref<engine::ui::Text> txtTimeRent;
  engine::Ref<engine::ui::Image> bgSelect;
  engine::Ref<engine::ui::Image> bgNormal;
  engine::Ref<RyFashionThumbItemPrice> normalItemPrice;
  engine::Ref<RyFashionThumbItemPrice> panelBuyItemPrice;
  engine::Ref<engine::ui::CanvasGroup> rentItemUi;
  engine::Color alphaColor{1, 1, 1, 0};

  // The item shown (a record of the match's topic).
  RyFashionItem* item = nullptr;
  bool isEquip = false;
  // Rental countdown values.
  int dateTimeSave = 0;
  int sec = 0;
  float secDestination = kRentSeconds;
  float totalTime = 0;
  // The pending picture load's source (it hides the base's per-load one).
  std::optional<engine::CancellationSource> cancellationTokenSource;

  // Binds the cell to an item at once; the task (start it) loads the picture.
  engine::Task<void> InitFashionItemThumb(RyFashionItem* fashionItem);
  // The thumbnail's button.
  void OnClickItemThumb();
  void SelectThumb(RyFashionThumb* ryFashionThumb);
  void SetSelect();
  void SetViewPrice();
  void SetNormal();
  void SetItemBuy(RyFashionItem* ryFashionItem);
  void SetItemPriceType();
  // The rental state from the item's rent key: the countdown, or the normal look.
  void CheckRent();
  // A rental of this thumbnail's item (by id) has been made.
  void SetRentItem(RyFashionItem* ryFashionItem);
  // The rental ran out: the rent key goes; a worn item is tapped again to show its price.
  void SetRentExpire();

  // A thumbnail cell of the dress bar or the make-up bar.
  static engine::GameObject* Build(engine::GameObject* parent, bool isDress);

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static engine::Task<void> LoadPictureRun(engine::Ref<RyFashionThumb> self, std::string file,
                                           engine::CancellationToken token);
  void RemoveListeners();
  void RegisterListeners();
  bool listening_ = false;
};
