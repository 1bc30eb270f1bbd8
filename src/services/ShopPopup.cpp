/*
 * Fills the popup with the amount received and keeps it and its dim on the middle of the shop's
 * view. Update does the centring each frame: it takes the view's centre on screen and turns it
 * into an anchored position under the parent of each of the two.
 */
#include "services/ShopPopup.h"

#include "core/Configs.h"
#include "core/CoreHooks.h"
#include "core/Look.h"
#include "core/TGlobal.h"

using namespace engine;
using namespace engine::ui;

void ShopPopup::ShowSucess(int value, int type, bool isHideTitle) {
  // Centres at once, so that the popup does not wait for the next frame's Update to be in place.
  Update();
  if (auto* t = txtTitle.get()) t->gameObject()->SetActive(!isHideTitle);
  bool cash = type == 1;
  if (GameObject* coin = imgCoin.get()) coin->SetActive(cash);
  if (GameObject* gem = imgDiamond.get()) gem->SetActive(!cash);
  std::string word = TGlobal::CurrencyName(type, value);
  std::string text = TGlobal::GetLocalizedString("LV", "txt_finish_purchase_shop", value);
  // The search goes on after the inserted word, so a word that itself held "YYY" could not loop
  // for ever.
  for (size_t at = text.find("YYY"); at != std::string::npos; at = text.find("YYY", at + word.size()))
    text.replace(at, 3, word);
  if (auto* t = txtReceived.get()) t->text = text;
}

void ShopPopup::Close() {
  look::PlayTap();
  ClosePopUp();
}

void ShopPopup::Start() {
  if (auto* canvas = GetComponent<Canvas>()) canvas->sortingLayer = "UI";
  if (Image* dim = background.get())
    if (auto* canvas = dim->GetComponent<Canvas>()) canvas->sortingLayer = "UI";
}

namespace {
// Puts the middle of rt on a window point.
void CentreOn(RectTransform* rt, Vec2 window) {
  RectTransform* parent = rt ? rt->parentRect() : nullptr;
  Vec2 local;
  if (!parent || !parent->ScreenToLocal(window, &local)) return;
  Rect r = parent->rect();
  // anchoredPosition counts from the anchor, so the anchor's own place is taken off: with r.x = 0,
  // r.w = 200 and an anchor at 0.5, a local x of 130 gives 30.
  rt->anchoredPosition = local - Vec2{r.x + r.w * rt->anchorMin.x, r.y + r.h * rt->anchorMin.y};
}
}  // namespace

void ShopPopup::Update() {
  // Scrolling moves the content under the popup; the popup stays where the player looks.
  RectTransform* viewRect = view.get();
  if (!viewRect) return;
  Vec2 middle = viewRect->ScreenCenter();
  CentreOn(GetComponent<RectTransform>(), middle);
  if (Image* dim = background.get()) CentreOn(dim->GetComponent<RectTransform>(), middle);
}
