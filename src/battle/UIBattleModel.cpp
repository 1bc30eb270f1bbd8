/*
 * Runs the battle intro: it deals the topic cards, flips through rival avatars, moves a highlight
 * over the open cards and starts the match with the topic left selected. ShowBattleRun resets the
 * screen, awaits InitTopicRun and starts RunSelectTopic, whose last step calls ShowFinalResult.
 * When the winning card's burst ends, finishRoll is set, and taps on the cards and the start
 * button count from then on. finalTopicSelect holds the choice, which a tap on an open card or the
 * video in PanelChangeTopic can move, and StartClick passes its id and English name to Configs.
 */
#include "battle/UIBattleModel.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "battle/BattleHooks.h"
#include "battle/RivalInfo.h"
#include "core/Configs.h"
#include "core/CurrencyVFXController.h"
#include "core/LogEvent.h"
#include "core/Look.h"
#include "core/ResourceSpite.h"
#include "core/SoundController.h"
#include "core/TGlobal.h"
#include "core/WhiteCloudScene.h"
#include "dressup/DressupHooks.h"
#include "dressup/TutorialController.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/tween/Tween.h"
#include "engine/util/Random.h"
#include "services/AdjustManager.h"
#include "services/IronSourceController.h"
#include "startup/LanguageLoader.h"
#include "startup/LoadingController.h"
#include "core/Look.h"

using namespace engine;
using namespace engine::ui;

namespace {
constexpr int kTopicNameFontSize = 18;  // the card's name tag, as built
constexpr int kIntroNameFontSize = 26;  // the players' name tags, as built

// The sound service would try to load an empty name as a file: such a sound stays silent.
void PlaySfxIfNamed(const std::string& name) {
  if (!name.empty()) look::PlaySfx(name);
}

void PlayLoop(const std::string& name) {
  if (SoundController* s = SoundController::instance.get()) Forget(s->LoadAddressableSFXLoop(name), "loop " + name);
}

void StopLoop() {
  if (SoundController* s = SoundController::instance.get(); s && s->sFXLoopAudioSource)
    s->StopAndUnload(*s->sFXLoopAudioSource);
}

// "avatar_7" -> "7": the piece after the first "_"; "1" for a name without one.
std::string AvatarNumber(const std::string& spriteName) {
  size_t a = spriteName.find('_');
  if (a == std::string::npos) {
    Log::Warning("Battle intro: the avatar sprite \"" + spriteName + "\" has no number; the opponent shows avatar 1");
    return "1";
  }
  // A second "_" ends the number, so "avatar_7_b" still gives "7"; "avatar_" leaves an empty piece
  // and falls back to "1".
  size_t b = spriteName.find('_', a + 1);
  std::string n = spriteName.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
  return n.empty() ? "1" : n;
}

// Falls back from the current language to the English text and then to the topic's plain name, so
// a missing translation does not leave the card blank.
std::string TopicName(const Factor& f) {
  std::string s = LanguageLoader::instace ? LanguageLoader::instace->GetLocalizeString(f.locale) : f.locale.en;
  if (s.empty()) s = f.locale.en;
  return s.empty() ? f.name : s;
}
}  // namespace

// ---- TopicBattleItem ----------------------------------------------------------------------------

Task<void> TopicBattleItem::InitTopicItem(Factor factor) {
  id = factor.id;
  kit::Show(icnVip, factor.vip == 1);
  levelUnlock = FactorTypesController::GetLevelUnlock(factor);
  if (Text* t = txtTopicName.get()) {
    t->text = TopicName(factor);
    look::FitText(t, kTopicNameFontSize);
  }
  topicEnglishName = factor.locale.en;
  // Drops the load of the topic this card held before; if it finished late, it could put the old
  // picture over the new one.
  if (pictureLoad_) pictureLoad_->Cancel();
  pictureLoad_.emplace();
  Ref<TopicBattleItem> self(this);
  auto load = LoadSpriteAsync(factor.image, {}, true, pictureLoad_->Token());
  render::SpritePtr sprite = co_await std::move(load);
  // The card may have been destroyed during the load. Without a sprite the picture keeps its
  // present state, which is disabled after ResetCard.
  if (!self || !sprite) co_return;
  if (Image* img = self->imgTopic.get()) {
    img->sprite = sprite;
    img->SetEnabled(true);
  }
}

std::string TopicBattleItem::ShownName() const { return txtTopicName ? txtTopicName->text : std::string(); }

// The cards are reused from one showing to the next, so this undoes what the other methods
// changed: names and pictures hidden by SetCommingSoon or ShowButtonChange come back, and the
// status returns to LOCK, which InitTopicRun relies on for the cards it does not open.
void TopicBattleItem::ResetCard() {
  if (pictureLoad_) pictureLoad_->Cancel();
  pictureLoad_.reset();
  id.clear();
  levelUnlock = 0;
  topicEnglishName.clear();
  status = BattleTopicSTT::LOCK;
  if (Image* img = imgTopic.get()) {
    img->sprite = nullptr;
    img->SetEnabled(false);
    img->gameObject()->SetActive(true);
  }
  if (Text* t = txtTopicName.get()) {
    t->text.clear();
    t->gameObject()->SetActive(true);
  }
  kit::Show(icnVip, false);
  kit::Show(lockTopic, true);
  kit::Show(commingSoon, false);
  kit::Show(frameChoosing, false);
  kit::Show(btnChange, false);
  if (Image* burst = selected.get()) {
    // The burst is animated through both its image (fade) and its object (scale), so tweens are
    // killed under both.
    Tweens::Kill(burst);
    Tweens::Kill(burst->gameObject());
    burst->gameObject()->SetActive(false);
  }
  if (RectTransform* tip = toolTip.get()) {
    Tweens::Kill(tip->gameObject());
    tip->transform().SetLocalScale({0, 0});
  }
  isShowToolTip = false;
  hidingToolTip_ = false;
}

void TopicBattleItem::SetUnLock() {
  // A coming-soon card keeps its status even when its lock is hidden; turning it NORMAL would let
  // a tap select a card without a topic.
  if (status != BattleTopicSTT::COMMINGSOON) status = BattleTopicSTT::NORMAL;
  kit::Show(lockTopic, false);
}

void TopicBattleItem::SetLock() {
  status = BattleTopicSTT::LOCK;
  kit::Show(lockTopic, true);
}

void TopicBattleItem::SetCommingSoon() {
  status = BattleTopicSTT::COMMINGSOON;
  if (Text* t = txtTopicName.get()) t->gameObject()->SetActive(false);
  if (Image* img = imgTopic.get()) img->gameObject()->SetActive(false);
  kit::Show(icnVip, false);
  kit::Show(commingSoon, true);
  kit::Show(lockTopic, false);
}

void TopicBattleItem::SetSelect() {
  status = BattleTopicSTT::SELECTED;
  kit::Show(frameChoosing, true);
}

// Leaves the card NORMAL, which AllClick treats as free to pick. It is therefore meant for open
// cards: calling it on a locked one would make that card selectable.
void TopicBattleItem::SetUnSelect() {
  status = BattleTopicSTT::NORMAL;
  kit::Show(frameChoosing, false);
}

// The name gives way to the change button, and WATCHAD makes a tap on the card open the video
// popup instead of selecting it.
void TopicBattleItem::ShowButtonChange() {
  status = BattleTopicSTT::WATCHAD;
  if (Text* t = txtTopicName.get()) t->gameObject()->SetActive(false);
  kit::Show(btnChange, true);
}

// Restores the looks but leaves the status at WATCHAD, so the caller has to set the new one, as
// ApplyChange does with SetSelect.
void TopicBattleItem::HideButtonChange() {
  if (Text* t = txtTopicName.get()) t->gameObject()->SetActive(true);
  kit::Show(btnChange, false);
}

// Plays the sound and the burst, then calls finish if one was given. ShowFinalResult passes the
// step that unlocks the screen, while a tap or a changed topic passes nothing. A card without a
// burst image calls finish at once, so the intro still goes on.
void TopicBattleItem::SetFinalResult(std::function<void()> finish) {
  status = BattleTopicSTT::SELECTED;
  PlaySfxIfNamed(Configs::str_sfx_reach_new_city);
  Image* burst = selected.get();
  if (!burst) {
    if (finish) finish();
    return;
  }
  GameObject* go = burst->gameObject();
  // A burst still running from an earlier tap is stopped first, otherwise its tweens would work
  // against the restart from full alpha and scale 1.
  Tweens::Kill(go);
  Tweens::Kill(burst);
  go->SetActive(true);
  go->transform().SetLocalScale({1, 1});
  burst->color.a = 1;
  Ref<GameObject> ref(go);
  Tweens::Scale(go->transform(), kBurstScale, kBurstSeconds);
  // The fade is bound to the burst, so a card that goes away never calls finish.
  kit::FadeGraphic(burst, 0, kBurstSeconds).OnComplete([ref, finish] {
    if (ref) ref->SetActive(false);
    if (finish) finish();
  });
}

void TopicBattleItem::ShowToolTip() {
  RectTransform* tip = toolTip.get();
  if (!tip) return;
  if (Text* t = txtToolTips.get()) t->text = TGlobal::GetLocalizedString("Battle", "txt_reach_xxx_unlock_topic", levelUnlock);
  Tweens::Kill(tip->gameObject());
  hidingToolTip_ = false;
  isShowToolTip = true;
  Tweens::Scale(tip->transform(), 1.f, kToolTipSeconds);
}

void TopicBattleItem::HideToolTip() {
  RectTransform* tip = toolTip.get();
  // The hiding flag keeps a second press from restarting the shrink while the first is still
  // running.
  if (!tip || !isShowToolTip || hidingToolTip_) return;
  hidingToolTip_ = true;
  Tweens::Kill(tip->gameObject());
  Ref<TopicBattleItem> self(this);
  // Shown until the shrink ends, so the tap whose press hides it does not open it again.
  Tweens::Scale(tip->transform(), 0.f, kToolTipSeconds).OnComplete([self] {
    if (!self) return;
    self->isShowToolTip = false;
    self->hidingToolTip_ = false;
  });
}

// While the tip is open, a press anywhere on the screen closes it, not just one on this card.
// Pointers with ids other than -1 and 0 are ignored.
void TopicBattleItem::Update() {
  if (!isShowToolTip || hidingToolTip_) return;
  for (const input::PointerInfo& p : input::Input::Pointers()) {
    if (p.pressedThisFrame && (p.id == -1 || p.id == 0)) {
      HideToolTip();
      return;
    }
  }
}

void TopicBattleItem::ChangeClick() {
  UIBattleModel* intro = UIBattleModel::instance.get();
  PanelChangeTopic* panel = intro ? intro->panelChangeTopic.get() : nullptr;
  if (!panel) return;
  panel->gameObject()->SetActive(true);
  panel->Show(this);
  PlaySfxIfNamed(Configs::str_sfx_button_tap);
}

// One handler for the whole card; the status decides what a tap does. Taps wait for finishRoll
// because the roulette rewrites the statuses at each step, and a choice made then would be
// overwritten.
void TopicBattleItem::AllClick() {
  UIBattleModel* intro = UIBattleModel::instance.get();
  if (!intro || !intro->finishRoll) return;
  switch (status) {
    case BattleTopicSTT::LOCK:
      if (!isShowToolTip) ShowToolTip();
      break;
    case BattleTopicSTT::WATCHAD:
      ChangeClick();
      break;
    case BattleTopicSTT::NORMAL: {
      SetFinalResult();
      // The old choice is released before finalTopicSelect moves on, so one card at a time carries
      // the frame. It becomes NORMAL and can be tapped again to go back.
      TopicBattleItem* current = intro->finalTopicSelect.get();
      if (current && current != this) current->SetUnSelect();
      SetSelect();
      intro->finalTopicSelect = this;
      break;
    }
    case BattleTopicSTT::SELECTED:
    case BattleTopicSTT::COMMINGSOON:
      break;
  }
}

// ---- PanelChangeTopic ---------------------------------------------------------------------------

void PanelChangeTopic::Show(TopicBattleItem* card) {
  currentTopic = card;
  if (Image* img = imgTopic.get()) {
    // Borrows the sprite the card already shows; if its picture has not loaded yet, the popup's
    // image stays hidden instead of drawing an empty box.
    img->sprite = card && card->imgTopic ? card->imgTopic->sprite : nullptr;
    img->SetEnabled(img->sprite != nullptr);
  }
  if (RectTransform* body = tfMain.get()) body->gameObject()->SetActive(true);
  if (Text* t = txtNotice.get())
    t->text = TGlobal::GetLocalizedString("LV", "txt_watch_video_change_topic", card ? card->ShownName() : std::string());
  if (GameObject* b = btnWatchAds.get()) b->SetActive(true);
}

void PanelChangeTopic::WatchAdClick() {
  IronSourceController* ads = IronSourceController::instances.get();
  if (!ads) {
    Log::Warning("Change topic: no rewarded video service");
    return;
  }
  // The reward can arrive after the popup is gone, so the callback tests a Ref. The finished video
  // is logged in either case.
  Ref<PanelChangeTopic> self(this);
  // Without the reward (closed early, no fill) nothing changes and the popup stays.
  ads->ShowReward(
      kPlacement,
      [self] {
        LogEvent::ad_reward_completed(kPlacement);
        if (self) self->ApplyChange();
      },
      nullptr, Ref<Object>(this));
}

void PanelChangeTopic::ApplyChange() {
  TopicBattleItem* card = currentTopic.get();
  UIBattleModel* intro = UIBattleModel::instance.get();
  if (!card || !intro) return;
  LogEvent::change_topic(card->id);
  // The topic given up becomes NORMAL instead of WATCHAD, so the player can return to it later
  // without another video.
  if (TopicBattleItem* previous = intro->finalTopicSelect.get(); previous && previous != card) previous->SetUnSelect();
  intro->finalTopicSelect = card;
  card->SetSelect();
  card->SetFinalResult();
  // Has to follow SetSelect: the card is SELECTED by now, and this step just swaps the button for
  // the name.
  card->HideButtonChange();
  if (AdjustManager* adjust = AdjustManager::instance.get()) adjust->PushEvent_Change_topic(card->topicEnglishName);
  ClosePopUp();
}

void PanelChangeTopic::Close() { ClosePopUp(); }

// ---- UIBattleModel ------------------------------------------------------------------------------

void UIBattleModel::Awake() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  // The hook looks the instance up at each call instead of capturing the button, so it yields null
  // once the intro is gone.
  DressupHooks::battleStartButton = []() -> GameObject* { return instance ? instance->btnStart.get() : nullptr; };
}

void UIBattleModel::OnDestroy() {
  // A duplicate that Awake destroyed must leave both the slot and the hook to the live intro.
  if (instance.get() == this) {
    instance.reset();
    DressupHooks::battleStartButton = {};
  }
  DynamicLoading::OnDestroy();
}

// Puts the screen back to its state before the opening animation. Routines stop first, since an
// earlier RunSelectTopic would otherwise continue on lists that are being emptied. Each tween is
// killed before its value is set, because a running one would write over the reset value.
void UIBattleModel::ResetShowing() {
  StopAllRoutines();
  finishRoll = false;
  starting_ = false;
  topicUnlock = 0;
  finalTopicSelect.reset();
  topicBattleItem.clear();
  rivalAvatars.clear();
  factorsRandom = {};
  if (GameObject* start = btnStart.get()) {
    Tweens::Kill(start);
    start->transform().SetLocalScale({0, 0});
    start->SetActive(false);
  }
  if (Image* v = vs.get()) {
    Tweens::Kill(v);
    Tweens::Kill(v->gameObject());
    v->gameObject()->transform().SetLocalScale({0, 0});
    v->color.a = 0;
  }
  for (CanvasGroup* g : {canvasGroup.get(), newMatchCanvasGroup.get(), topicBoxGroup.get()}) {
    if (!g) continue;
    Tweens::Kill(g);
    g->alpha = 0;
  }
  if (RectTransform* body = tfMain.get()) {
    Tweens::Kill(body);
    // Starts 260 below the search position, and ShowBattleRun slides it up from there while the
    // parent grows from 0.85 to 1.
    body->anchoredPosition.y = kSearchY - 260;
    if (RectTransform* parent = body->parentRect()) {
      Tweens::Kill(parent->gameObject());
      parent->transform().SetLocalScale({0.85f, 0.85f});
    }
  }
  if (Image* rival = imgRivalAvatar.get()) {
    rival->sprite = nullptr;
    rival->SetEnabled(false);
  }
  if (Text* t = txtRivalName.get()) t->gameObject()->SetActive(false);
  if (Text* t = txtSearch.get()) t->text = TGlobal::GetLocalizedString("Battle", "txt_finding_opponent");
  // Stays off until the fade-in ends; ShowBattleRun switches it on in the fade's completion.
  if (Component* a = animator.get()) a->SetEnabled(false);
  if (PanelChangeTopic* panel = panelChangeTopic.get()) panel->gameObject()->SetActive(false);
  // Goes through the children of the box, because topicBattleItem has just been cleared.
  if (GameObject* box = topicBox.get())
    for (size_t i = 0; i < box->childCount(); ++i)
      if (auto* card = box->child(i)->GetComponent<TopicBattleItem>()) card->ResetCard();
}

// Clears showing_ as well as hiding the object, so that a later ShowBattle is not turned away.
void UIBattleModel::Close(const std::string& why) {
  Log::Warning("Battle intro: " + why + "; the intro closes and the map stays");
  showing_ = false;
  gameObject()->SetActive(false);
}

Task<void> UIBattleModel::ShowBattle() { return ShowBattleRun(Ref<UIBattleModel>(this)); }

Task<void> UIBattleModel::ShowBattleRun(Ref<UIBattleModel> self) {
  // A second call during a showing returns here, before ResetShowing could wipe the running search
  // or roulette.
  if (!self || self->showing_) co_return;
  self->showing_ = true;
  LogEvent::start_funtion("UIBattleModel_ShowBattle");
  self->ResetShowing();
  bool dealt = false;
  try {
    auto init = InitTopicRun(self);
    dealt = co_await std::move(init);
  } catch (const std::exception& e) {
    // An exception leaves dealt false, so a topic list that is not loaded ends in the same orderly
    // close as a city with no open topic.
    Log::Error(std::string("Battle intro: the cards could not be dealt: ") + e.what());
  }
  if (!self) co_return;
  if (!dealt) {
    self->Close("no topic of this city can be played");
    co_return;
  }
  co_await NextFrame();
  // Checked again after the frame: the intro may have been destroyed or switched off meanwhile,
  // and the map must then stay.
  if (!self || !self->gameObject()->activeInHierarchy()) co_return;
  look::SetName(self->txtUserName.get(), UserInfo::UserName.Get(), kIntroNameFontSize);

  if (RectTransform* body = self->tfMain.get()) {
    if (RectTransform* parent = body->parentRect()) Tweens::Scale(parent->transform(), 1.f, kOpenSeconds);
    kit::MoveAnchored(body, 1, kSearchY, kOpenSeconds);
  }
  if (CanvasGroup* g = self->canvasGroup.get()) {
    kit::FadeGroup(g, 1, kOpenSeconds).OnComplete([self] {
      if (self && self->animator) self->animator->SetEnabled(true);
    });
  }
  // The map goes only after the cards were dealt, which is what lets Close fall back to it.
  if (BattleHooks::destroyMapScene) BattleHooks::destroyMapScene();
  if (CanvasGroup* g = self->newMatchCanvasGroup.get()) kit::FadeGroup(g, 1, kOpenSeconds).SetDelay(0.2f);
  // Started as a routine of the component, not forgotten like the picture loads, so that
  // StopAllRoutines can end it.
  self->StartRoutine(self->RunSelectTopic(), "RunSelectTopic");
}

Task<bool> UIBattleModel::InitTopic() { return InitTopicRun(Ref<UIBattleModel>(this)); }

Task<bool> UIBattleModel::InitTopicRun(Ref<UIBattleModel> self) {
  if (!self) co_return false;
  if (BattleHooks::currentCityTitle) {
    // The city index counts from 0 and the label from 1, so index 0 reads as level 1.
    if (auto city = BattleHooks::currentCityTitle(); city && self->txtLevelName)
      self->txtLevelName->text = TGlobal::LevelText("txt_level_x_city", city->first + 1, city->second);
  }
  if (Image* img = self->imgUserAvatar.get()) {
    img->sprite = ResourceSpite::instances ? GetResourceSprite("avatar_" + UserInfo::avatar.Get()) : nullptr;
    img->SetEnabled(img->sprite != nullptr);
  }
  FactorTypesController* list = FactorTypesController::instances.get();
  // Caught in ShowBattleRun; a direct caller of InitTopic has to expect it.
  if (!list) throw std::runtime_error("the topic list is not loaded");
  int unlocked = 0;
  // Writes to a local by reference, which holds across the await because the local lives in this
  // coroutine's frame.
  auto deal = list->GetShuffleFactor(self->topics, [&unlocked](int count, std::vector<int>) { unlocked = count; });
  FactorSelection dealtTopics = co_await std::move(deal);
  if (!self) co_return false;
  self->factorsRandom = std::move(dealtTopics);
  GameObject* box = self->topicBox.get();
  int cards = box ? static_cast<int>(box->childCount()) : 0;
  // Limits the roulette to cards that exist: 7 open topics on 5 cards give 5.
  self->topicUnlock = std::min(unlocked, cards);
  if (self->topicUnlock <= 0) {
    Log::Warning("Battle intro: city " + std::to_string(self->orderNumber) + " offers " +
                 std::to_string(self->factorsRandom.values.size()) + " known topics of " +
                 std::to_string(self->topics.size()) + ", none of them open at level " +
                 std::to_string(static_cast<int>(Configs::SaveLevel)) + " in region \"" +
                 Configs::CurrentRegion.Get() + "\"");
    co_return false;
  }
  const auto& dealtList = self->factorsRandom.values;
  // Counts on the open topics coming first in the dealt list. With 6 cards, 4 topics and 2 of them
  // open, cards 0 and 1 are unlocked, 2 and 3 keep the lock from ResetCard, and 4 and 5 show
  // coming soon.
  for (int i = 0; i < cards; ++i) {
    auto* card = box->child(static_cast<size_t>(i))->GetComponent<TopicBattleItem>();
    if (!card) continue;
    self->topicBattleItem.push_back(card);
    if (i >= static_cast<int>(dealtList.size())) {
      card->SetCommingSoon();
    } else {
      // Not awaited, so a slow picture does not hold up the intro. The factor is passed by value,
      // so the task keeps its own copy.
      Forget(card->InitTopicItem(*dealtList[static_cast<size_t>(i)]), "InitTopicItem");
      if (i < self->topicUnlock) card->SetUnLock();
    }
  }
  if (ResourceSpite* registry = ResourceSpite::instances.get()) {
    self->rivalAvatars = registry->Names();
    // The search flips through them: decoded on the workers before it starts.
    registry->Prefetch();
  }
  co_return true;
}

// Random::Range leaves out its upper bound, so every open card can be drawn. During the tutorial
// the result is the fixed topic's card if it is open, otherwise card 0.
int UIBattleModel::ChooseResult() const {
  if (topicUnlock <= 0) return 0;
  if (Configs::IsFinishTut) return Random::Range(0, topicUnlock);
  for (size_t i = 0; i < topicBattleItem.size(); ++i) {
    if (topicBattleItem[i] && topicBattleItem[i]->id == kTutorialTopic) {
      // A locked card is never reached by the highlight: the roulette would not stop.
      return static_cast<int>(i) < topicUnlock ? static_cast<int>(i) : 0;
    }
  }
  return 0;
}

// Builds three full laps and a last run that stops on result. With 4 open cards and result 2 that
// is 0 1 2 3 three times, then 0 1 2: 15 steps. The clamp keeps the last step on an open card, and
// no open cards give no steps.
std::vector<int> UIBattleModel::RouletteSteps(int unlocked, int result) {
  std::vector<int> steps;
  if (unlocked <= 0) return steps;
  result = std::clamp(result, 0, unlocked - 1);
  for (int lap = 0; lap < 3; ++lap)
    for (int r = 0; r < unlocked; ++r) steps.push_back(r);
  for (int r = 0; r <= result; ++r) steps.push_back(r);
  return steps;
}

Task<void> UIBattleModel::RunSelectTopic() {
  // A routine of this component: it stops with it, so `this` is alive at every step.
  co_await Delay(500);
  // The topic is settled before the search begins; the roulette later just plays its way to it.
  int result = ChooseResult();
  PlayLoop(Configs::str_sfx_find_opponent_start);
  // The + 1 makes kSearchStepsMax itself possible.
  int n = Random::Range(kSearchStepsMin, kSearchStepsMax + 1);
  int previous = -1;
  render::SpritePtr shown;
  for (int i = 0; i < n; ++i) {
    if (!rivalAvatars.empty()) {
      // The draw is repeated until it differs from the last picture, so each step visibly changes.
      // This needs at least two names: with one, the loop would not end. On the first step
      // previous is -1 and the first draw stands.
      int count = static_cast<int>(rivalAvatars.size());
      int k = Random::Range(0, count);
      while (count >= 2 && k == previous) k = Random::Range(0, count);
      previous = k;
      ResourceSpite* registry = ResourceSpite::instances.get();
      shown = registry ? registry->Find(rivalAvatars[static_cast<size_t>(k)]) : nullptr;
      if (Image* img = imgRivalAvatar.get()) {
        img->sprite = shown;
        img->SetEnabled(shown != nullptr);
      }
    }
    // The "vs" and its sound come one step before the end, so the last avatar change falls into
    // their animation.
    if (i == n - 2) {
      if (Image* v = vs.get()) {
        Tweens::Scale(v->gameObject()->transform(), 1.f, 0.35f).SetEase(Ease::OutBack);
        kit::FadeGraphic(v, 1, 0.35f);
      }
      PlaySfxIfNamed(Configs::str_sfx_find_opponent_done);
    }
    if (i == n - 1 && vfxFoundOpponents) vfxFoundOpponents->Play();
    co_await Delay(kStepMs);
    // Stores the number of the picture left standing, so the later screens show the same rival. If
    // no picture was found, the rival gets avatar 1.
    if (i == n - 1) RivalInfo::avatar = shown ? AvatarNumber(shown->name) : std::string("1");
  }
  StopLoop();
  // Drawn once and used for both the label and RivalInfo, so the result panel names the same
  // opponent.
  std::string rival = TGlobal::GetRandomName(false);
  if (Text* t = txtRivalName.get()) {
    look::SetName(t, rival, kIntroNameFontSize);
    t->gameObject()->SetActive(true);
  }
  RivalInfo::RivalName = rival;
  if (Text* t = txtSearch.get()) t->text = TGlobal::GetLocalizedString("Battle", "txt_opponent_found");
  Log::Info("Result " + std::to_string(result));

  co_await Delay(1000);
  if (Text* t = txtSearch.get()) t->text = TGlobal::GetLocalizedString("Battle", "txt_choose_topic");
  if (CanvasGroup* g = topicBoxGroup.get()) kit::FadeGroup(g, 1, 0.35f);
  if (RectTransform* body = tfMain.get()) {
    Tween rise = kit::MoveAnchored(body, 1, kRouletteY, 0.35f);
    co_await rise;
  }
  co_await Delay(kStepMs);
  PlayLoop(Configs::str_sfx_random_topic_start);
  std::vector<int> steps = RouletteSteps(topicUnlock, result);
  int cards = static_cast<int>(topicBattleItem.size());
  for (size_t s = 0; s < steps.size(); ++s) {
    int r = steps[s];
    // The highlight wraps: with 4 open cards, step 0 clears card 3 and step 2 clears card 1. With
    // a single open card prev equals r, which is why clearing comes before selecting; the other
    // order would leave the card without its frame.
    int prev = r == 0 ? topicUnlock - 1 : r - 1;
    if (prev >= 0 && prev < cards && topicBattleItem[static_cast<size_t>(prev)])
      topicBattleItem[static_cast<size_t>(prev)]->SetUnSelect();
    if (r < cards && topicBattleItem[static_cast<size_t>(r)]) topicBattleItem[static_cast<size_t>(r)]->SetSelect();
    // The last step goes straight to the burst without the usual pause.
    if (s + 1 == steps.size()) {
      StopLoop();
      ShowFinalResult(r);
      co_return;
    }
    co_await Delay(kStepMs);
  }
}

void UIBattleModel::ShowFinalResult(int result) {
  if (result < 0 || result >= static_cast<int>(topicBattleItem.size()) || !topicBattleItem[static_cast<size_t>(result)])
    return;
  TopicBattleItem* card = topicBattleItem[static_cast<size_t>(result)].get();
  finalTopicSelect = card;
  Ref<UIBattleModel> self(this);
  // The rest waits for the burst to end, by which time the intro may be gone, hence the Ref.
  card->SetFinalResult([self] {
    if (!self) return;
    // Stops at topicUnlock, so locked and coming-soon cards do not offer a video. The winner is
    // left out and stays SELECTED.
    for (int i = 0; i < self->topicUnlock && i < static_cast<int>(self->topicBattleItem.size()); ++i) {
      TopicBattleItem* other = self->topicBattleItem[static_cast<size_t>(i)].get();
      if (other && other != self->finalTopicSelect.get()) other->ShowButtonChange();
    }
    if (GameObject* start = self->btnStart.get()) {
      start->SetActive(true);
      PlaySfxIfNamed(Configs::str_sfx_random_topic_done);
      Tweens::Scale(start->transform(), 1.f, 0.5f).SetEase(Ease::OutBack);
    }
    if (Text* t = self->txtSearch.get()) t->gameObject()->SetActive(false);
    // From here AllClick and StartClick respond.
    self->finishRoll = true;
    if (!Configs::IsFinishTut)
      if (TutorialController* tut = TutorialController::For("ShowMaskStart")) tut->ShowMaskStart();
  });
}

void UIBattleModel::StartClick() {
  // Logged before the checks, so the event counts taps on the button, including those that start
  // no match.
  LogEvent::ui_button_click("start_game_click");
  // A city beyond the saved level cannot be started, whatever card is selected.
  if (Configs::SaveLevel < orderNumber) return;
  TopicBattleItem* card = finalTopicSelect.get();
  if (!finishRoll || starting_ || !card) return;
  // Parsed as 64 bits and compared with the range of int, so the cast further down cannot cut the
  // value. These checks come before starting_ is set, so a refused tap does not block the next
  // one.
  std::optional<int64_t> topic = json::ParseInt(card->id);
  if (!topic || *topic < std::numeric_limits<int>::min() || *topic > std::numeric_limits<int>::max()) {
    Log::Error("Battle intro: the chosen topic's id \"" + card->id + "\" is not a number; the match does not start");
    return;
  }
  // One start per showing: a second tap must not count the match twice or load "Game" again.
  starting_ = true;
  if (!Configs::IsFinishTut)
    if (TutorialController* tut = TutorialController::For("StartClick")) tut->StartClick();
  PlaySfxIfNamed(Configs::str_sfx_button_tap);
  LoadingController* lc = LoadingController::instances.get();
  if (lc && lc->whiteCloud && lc->whiteCloud->txtTaskName) {
    Text* label = lc->whiteCloud->txtTaskName.get();
    label->text = card->ShownName();
    // Set to transparent after the new text, so the topic's name fades in on the cloud instead of
    // appearing at once.
    label->color.a = 0;
    Tweens::Kill(label);
    kit::FadeGraphic(label, 1.f, 0.25f).SetDelay(0.45f);
  }
  Configs::CurrentTopicEnglishName = card->topicEnglishName;
  int id = static_cast<int>(*topic);
  // Captures the id alone, not the intro or the card, because ShowSplash receives it as a callback
  // and may run it when they no longer exist. The match is counted and RequireTopic set before
  // "Game" is asked for.
  auto start = [id] {
    if (SoundController::instance) SoundController::instance->StopBG();
    Configs::played_match += 1;
    Configs::RequireTopic = id;
    Forget(Configs::LoadScene("Game"), "LoadScene Game");
  };
  // Without a loading controller the scene still loads, just without the splash.
  if (lc) lc->ShowSplash(start);
  else start();
}
