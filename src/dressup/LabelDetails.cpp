/*
 * Runs one tab of a catalogue bar: its normal and selected looks, its icons and the mark that
 * tells whether something of its type is worn. InitItemLabel ties the tab to a type and registers
 * it with the EventDispatcher. A tap goes through SelectType, perhaps an ad, and CategorieClick,
 * which stores the new current type and posts the tab event; the listening tabs of that bar then
 * set their own look from it. Thumb, buy and rent events refresh the marks. Icons load
 * asynchronously, and a newer request cancels the older one.
 */
#include "dressup/LabelDetails.h"

#include <algorithm>

#include "core/Configs.h"
#include "core/EventDispatcher.h"
#include "core/Look.h"
#include "core/TGlobal.h"
#include "dressup/DressupLoader.h"
#include "dressup/RyFashionModelController.h"
#include "dressup/RyFashionThumb.h"
#include "dressup/RyShopController.h"
#include "dressup/TopicController.h"
#include "dressup/TutorialController.h"
#include "engine/log/Log.h"
#include "services/IronSourceController.h"

using namespace engine;
using namespace engine::ui;

// ---- icon ------------------------------------------------------------------------------
Task<void> LabelDetailsIcon::SetUpIcon(std::string fileName) {
  url = fileName;
  // Named after the file itself: a folder's slash would read as a path step.
  if (Image* img = uiSprite.get()) img->gameObject()->SetName(fileName.substr(fileName.find_last_of('/') + 1));
  // Cancelled before it is let go: a late older icon must not land over this one.
  if (cts) cts->Cancel();
  // A new source for each request, so the token passed on belongs to this load alone.
  cts.emplace();
  return SetUpIconRun(Ref<LabelDetailsIcon>(this), std::move(fileName), cts->Token());
}

Task<void> LabelDetailsIcon::SetUpIconRun(Ref<LabelDetailsIcon> self, std::string fileName, CancellationToken token) {
  if (!self) co_return;
  render::SpritePtr sprite = co_await dressup::LoadContentSprite(*self, std::move(fileName), token, true);
  // Checked after the wait, when the icon may be gone, a newer request may have cancelled this
  // one, or the load may have given nothing. In each case the picture is left as it is.
  if (!self || token.IsCancellationRequested() || !sprite) co_return;
  Image* img = self->uiSprite.get();
  if (!img) co_return;
  img->sprite = sprite;
  img->SetNativeSize();
  kit::FadeGraphic(img, 1.f, 0.1f);
}

void LabelDetailsIcon::OnDestroy() {
  if (cts) cts->Cancel();
  cts.reset();
  DynamicLoading::OnDestroy();
}

// ---- tab -------------------------------------------------------------------------------
namespace {
EventID TabEvent(bool dress) { return dress ? EventID::OnDressLableClick : EventID::OnMakeUpLableClick; }
// Each bar has its own tab and thumb events, so a choice in one bar does not reset the tabs of the
// other.
EventID ThumbEvent(bool dress) { return dress ? EventID::OnThumbDressClick : EventID::OnThumbMakeUpClick; }

// The pointer form of any_cast gives null on a mismatch instead of throwing. The match is exact:
// the event must carry a T* itself, not a pointer to a related class.
template <class T>
T* Payload(const std::any& param) {
  if (auto p = std::any_cast<T*>(&param)) return *p;
  return nullptr;
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}
}  // namespace

void LabelDetails::RemoveListeners() {
  // Makes a repeated call harmless, as OnDisable, OnDestroy and InitItemLabel all come through
  // here.
  if (!listening_) return;
  listening_ = false;
  EventDispatcher* bus = EventDispatcher::Instance.get();
  if (!bus) return;
  for (EventID id : {TabEvent(IsDressUpLable), EventID::OnItemBuy, EventID::OnItemRent, EventID::OnThumbDressClick,
                     EventID::OnThumbMakeUpClick})
    bus->RemoveListener(id, this);
}

void LabelDetails::InitItemLabel(RyType* rY) {
  if (!Configs::IsFinishTut)
    if (Button* b = button.get()) b->interactable = false;
  // A tab can be given a type more than once; without this, each further call would register its
  // handlers again and one event would run them several times.
  RemoveListeners();
  if (EventDispatcher* bus = EventDispatcher::Instance.get()) {
    Ref<LabelDetails> self(this);
    bus->RegisterListener(ThumbEvent(IsDressUpLable), this, [self](const std::any& p) {
      if (self) self->OnThumbClick(Payload<RyFashionThumb>(p));
    });
    bus->RegisterListener(TabEvent(IsDressUpLable), this, [self](const std::any& p) {
      if (self) self->OnLabelDetailClick(Payload<LabelDetails>(p));
    });
    for (EventID id : {EventID::OnItemBuy, EventID::OnItemRent})
      bus->RegisterListener(id, this, [self](const std::any& p) {
        if (self) self->OnItemBuyClick(Payload<RyFashionItem>(p));
      });
    listening_ = true;
  }
  if (rY && !rY->id.empty()) {
    SetNormal();
    // Has to be set before IsCurrentTab and CheckIsEquipFashionType below, which both read it.
    ryType = rY;
    if (iconCategorieSelected) Forget(iconCategorieSelected->SetUpIcon(rY->icon_selected), "tab icon");
    if (iconCategorieNormal) Forget(iconCategorieNormal->SetUpIcon(rY->icon), "tab icon");
    if (IsCurrentTab()) SetSelect();
    else SetNormal();
    CheckIsEquipFashionType(rY->id);
  }
  if (!Configs::IsFinishTut && rY) {
    if (TutorialController* tut = TutorialController::instance.get()) {
      if (rY->id == "1") tut->dressLabel = this;
      if (rY->id == "4") tut->shoesLabel = this;
    }
  }
}

// Compares ids, not pointers, against the current type of the tab's own bar. Without a match or a
// type the answer is false.
bool LabelDetails::IsCurrentTab() const {
  TopicController* match = TopicController::instances.get();
  if (!match || !ryType) return false;
  RyType* current = IsDressUpLable ? match->currentDressType : match->currentMakeUpType;
  return current && current->id == ryType->id;
}

void LabelDetails::SelectType() {
  if (!Configs::IsFinishTut || !Configs::show_interstitial_tab_type) {
    CategorieClick(true);
    return;
  }
  Pray::Log("SHOW ads full change category");
  // The tab may be destroyed while the ad is showing, so the continuation holds a Ref and drops
  // the change if the tab is gone.
  Ref<LabelDetails> self(this);
  auto then = [self] {
    if (self) self->CategorieClick(true);
  };
  // With no ad controller the change goes through at once, so the tap is not lost.
  if (IronSourceController* ads = IronSourceController::instances.get()) ads->ShowAdsFull("show_interstitial_tab_type", then);
  else then();
}

// A tap on the tab that is already current ends here, with no event and no sound.
void LabelDetails::CategorieClick(bool isChangeType) {
  if (IsCurrentTab()) return;
  TopicController* match = TopicController::instances.get();
  // During the tutorial a tap moves its step on and locks this button, so it counts once. In the
  // Review state neither happens and the tab can be tapped freely.
  if (!Configs::IsFinishTut) {
    TutorialController* tut = TutorialController::For("GameLabelClick");
    if (!tut || tut->itemClickState != ItemClickState::Review) {
      if (tut) Forget(tut->GameLabelClick(), "tutorial tab");
      if (Button* b = button.get()) b->interactable = false;
    }
  }
  // Written before the event goes out, so a tab that asks IsCurrentTab while it is handled already
  // gets the new answer. With isChangeType false the event is posted but the current type stays.
  if (isChangeType && match) (IsDressUpLable ? match->currentDressType : match->currentMakeUpType) = ryType;
  if (RyShopController* shop = RyShopController::instance.get()) shop->CloseAllShop();
  if (match && match->modelController) match->modelController->CheckAllItemIsUnlock();
  // This tab hears its own event as well: OnLabelDetailClick selects the tab whose type id matches
  // the sender's and sets the others to normal.
  if (EventDispatcher* bus = EventDispatcher::Instance.get()) bus->PostEvent(TabEvent(IsDressUpLable), this);
  look::PlaySfx(Configs::str_sfx_button_tap);
}

// Moves both marks, the hidden one too, so that switching between them later needs no new placing.
void LabelDetails::PlaceMarks(bool selected) {
  Vec2 at = IsDressUpLable ? (selected ? kDressTickSelected : kDressTickNormal)
                           : (selected ? kMakeUpTickSelected : kMakeUpTickNormal);
  if (RectTransform* t = tick.get()) t->anchoredPosition = at;
  if (RectTransform* u = unTick.get()) u->anchoredPosition = at;
}

// Shows the empty mark but does not hide the tick. CheckIsEquipFashionType, called after it on a
// tab with a type, settles which of the two is seen.
void LabelDetails::SetNormal() {
  if (iconCategorieNormal) iconCategorieNormal->gameObject()->SetActive(true);
  if (iconCategorieSelected) iconCategorieSelected->gameObject()->SetActive(false);
  if (Image* n = bgNormal.get()) n->gameObject()->SetActive(true);
  if (Image* s = bgSelect.get()) s->gameObject()->SetActive(false);
  PlaceMarks(false);
  if (RectTransform* u = unTick.get()) u->gameObject()->SetActive(true);
}

void LabelDetails::SetSelect() {
  if (iconCategorieSelected) iconCategorieSelected->gameObject()->SetActive(true);
  if (iconCategorieNormal) iconCategorieNormal->gameObject()->SetActive(false);
  if (Image* s = bgSelect.get()) s->gameObject()->SetActive(true);
  if (Image* n = bgNormal.get()) n->gameObject()->SetActive(false);
  PlaceMarks(true);
}

// The id may come from a tapped thumbnail, so ids outside this type's children_id are ignored.
// With children "5" and "6", a thumb of type "6" updates the mark and one of type "9" leaves it
// alone.
void LabelDetails::CheckIsEquipFashionType(const std::string& id) {
  if (!ryType || !Contains(ryType->children_id, id)) return;
  TopicController* match = TopicController::instances.get();
  bool has = match && match->modelController && match->modelController->IsHasItem(id);
  if (has) SetCompleteSelectType();
  else SetNotCompleteSelectType();
}

void LabelDetails::SetCompleteSelectType() {
  SetIsEquipItem();
  if (RectTransform* u = unTick.get()) u->gameObject()->SetActive(false);
}

void LabelDetails::SetNotCompleteSelectType() {
  if (RectTransform* t = tick.get()) t->gameObject()->SetActive(false);
  if (RectTransform* u = unTick.get()) u->gameObject()->SetActive(true);
}

void LabelDetails::SetIsEquipItem() {
  if (RectTransform* t = tick.get()) t->gameObject()->SetActive(true);
}

void LabelDetails::OnLabelDetailClick(LabelDetails* labelDetails) {
  if (!ryType) return;
  if (labelDetails && labelDetails->ryType && labelDetails->ryType->id == ryType->id) SetSelect();
  else SetNormal();
  CheckIsEquipFashionType(ryType->id);
}

void LabelDetails::OnThumbClick(RyFashionThumb* thumb) {
  if (!thumb || !thumb->item) return;
  CheckIsEquipFashionType(thumb->item->type_id);
}

void LabelDetails::OnItemBuyClick(RyFashionItem* item) {
  if (!ryType || !item) return;
  // Buy and rent events are not split by bar and reach the tabs of both, so the type id decides
  // which tab shows itself as selected.
  if (item->type_id == ryType->id) SetSelect();
  CheckIsEquipFashionType(ryType->id);
}

// A disabled tab hears nothing more; InitItemLabel is what registers it again.
void LabelDetails::OnDisable() { RemoveListeners(); }

void LabelDetails::OnDestroy() {
  RemoveListeners();
  DynamicLoading::OnDestroy();
}

// ---- the cell --------------------------------------------------------------------------
namespace {
LabelDetailsIcon* Icon(GameObject* parent, const char* name, Vec2 at) {
  RectTransform* rt = kit::CenterBox(parent, name, at, {96, 96});
  // Starts fully transparent, so no blank white square shows before SetUpIconRun has a sprite to
  // fade in.
  Image* img = kit::AddImage(rt, Color{1, 1, 1, 0});
  auto* icon = rt->gameObject()->AddComponent<LabelDetailsIcon>();
  icon->uiSprite = img;
  return icon;
}
}  // namespace

GameObject* LabelDetails::Build(GameObject* parent, bool isDressUp) {
  // Dress tabs stand in a column at the bar's left edge; make-up tabs in a row above the grid.
  Vec2 size = isDressUp ? Vec2{104, 100} : Vec2{140, 124};
  RectTransform* root = kit::CenterBox(parent, "tab", {0, 0}, size);
  GameObject* go = root->gameObject();
  auto* tab = go->AddComponent<LabelDetails>();
  tab->IsDressUpLable = isDressUp;
  Image* hit = kit::AddImage(root, Color::Clear());
  hit->raycastTarget = true;
  auto* button = go->AddComponent<Button>();
  button->targetGraphic = hit;
  // The button's graphic is the clear hit area, so a tint would not be seen; SetNormal and
  // SetSelect change the look instead.
  button->transition = Transition::None;
  tab->button = button;
  Ref<LabelDetails> self(tab);
  button->onClick.AddListener([self] {
    if (self) self->SelectType();
  });

  std::string normal = isDressUp ? "Panels/tab_side" : "Panels/tab";
  std::string selected = isDressUp ? "Panels/tab_side_active" : "Panels/tab_active";
  // The selected dress tab sticks out of the column towards the model.
  RectTransform* bgN = isDressUp ? kit::Box(go, "bgNormal", {0, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {-14, -4})
                                 : kit::Box(go, "bgNormal", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-8, 114});
  // Both dress backgrounds keep their right edge: the normal one is 104 - 14 = 90 wide, the
  // selected one 104 + 20 = 124, so it grows to the left. Make-up backgrounds stand on the bottom
  // edge, and the selected one is 7 units taller, 121 against 114.
  RectTransform* bgS = isDressUp ? kit::Box(go, "bgSelect", {0, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {20, -4})
                                 : kit::Box(go, "bgSelect", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-8, 121});
  tab->bgNormal = look::Picture(bgN, normal);
  tab->bgSelect = look::Picture(bgS, selected);
  tab->bgNormal->preserveAspect = false;
  tab->bgSelect->preserveAspect = false;
  // Each look's dress icon sits wholly left of where that look puts the tick.
  tab->iconCategorieNormal = Icon(go, "iconNormal", isDressUp ? Vec2{-10, 0} : Vec2{0, -5});
  tab->iconCategorieSelected = Icon(go, "iconSelected", isDressUp ? Vec2{-38, 0} : Vec2{0, -2});
  float normalScale = isDressUp ? 0.6f : 0.72f, selectedScale = isDressUp ? 0.66f : 0.8f;
  tab->iconCategorieNormal->transform().SetLocalScale({normalScale, normalScale});
  tab->iconCategorieSelected->transform().SetLocalScale({selectedScale, selectedScale});

  Vec2 anchor = isDressUp ? Vec2{1, 0.5f} : Vec2{0.5f, 0.5f};
  // Make-up tabs wear the mark as a badge on their top corner.
  float mark = isDressUp ? 30 : 26;
  RectTransform* unTick = kit::Box(go, "unTick", anchor, anchor, {0.5f, 0.5f}, {0, 0}, {mark, mark});
  look::Picture(unTick, "Icons/tick_empty");
  RectTransform* tick = kit::Box(go, "tick", anchor, anchor, {0.5f, 0.5f}, {0, 0}, {mark + 4, mark + 4});
  look::Picture(tick, "Icons/tick");
  // Hidden here because SetNormal below does not do it; a new tab would otherwise show both marks.
  tick->gameObject()->SetActive(false);
  tab->tick = tick;
  tab->unTick = unTick;
  // Comes last, as it works through the fields assigned above and skips those still empty: called
  // earlier, it would leave the marks at their anchor.
  tab->SetNormal();
  return go;
}
