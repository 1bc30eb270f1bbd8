// The shop's "You received ..." popup, with the popup animation: its own object is the body
// that springs open, its background the dim behind it. Both live inside the shop's scrolling
// content and keep to the middle of the shop's view wherever the content has scrolled to.
#pragma once
#include "core/PopUpAnimation.h"
#include "engine/ui/Ui.h"

class ShopPopup : public PopUpAnimation {
 public:
  engine::Ref<engine::GameObject> popup;
  engine::Ref<engine::GameObject> imgCoin;
  engine::Ref<engine::GameObject> imgDiamond;
  engine::Ref<engine::ui::Text> txtTitle;
  engine::Ref<engine::ui::Text> txtReceived;
  // The view it stays centred on (the shop's scroll view).
  engine::Ref<engine::ui::RectTransform> view;

  // type 1 is cash, any other gems; the currency is worded for the amount.
  void ShowSucess(int value, int type, bool isHideTitle);
  void Close();

 protected:
  void Start() override;
  void Update() override;
};
