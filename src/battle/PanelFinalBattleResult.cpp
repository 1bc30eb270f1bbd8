/*
 * Runs the end of a battle: it settles the reward, animates it into the header, offers a
 * multiplied bonus for a rewarded video and then closes down to the button box. Show starts one
 * coroutine that books the reward first and animates it afterwards. A paid bonus and the no-thanks
 * button both end in NothanksClick. The flags opened_, credited_, ran_, bonusPaid_ and closing_
 * keep each stage from running twice. The coroutines hold the panel by Ref and test it after
 * waiting, before they use it again.
 */
#include "battle/PanelFinalBattleResult.h"

#include <stdexcept>

#include "battle/BattleHooks.h"
#include "battle/CaptureController.h"
#include "battle/EndGameController.h"
#include "battle/MultipleGemAds.h"
#include "battle/RewardController.h"
#include "battle/RivalInfo.h"
#include "battle/UiParticleStream.h"
#include "battle/UiUserModelInfo.h"
#include "core/Configs.h"
#include "core/Currency.h"
#include "core/CurrencyVFXController.h"
#include "core/HeaderUIManager.h"
#include "core/LogEvent.h"
#include "core/Look.h"
#include "core/SimpleNoticePopup.h"
#include "core/SoundController.h"
#include "core/TGlobal.h"
#include "dressup/TopicController.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "startup/DailyMissionApi.h"
#include "services/IronSourceController.h"
#include "services/UIController.h"
#include "startup/LanguageLoader.h"

using namespace engine;
using namespace engine::ui;

namespace {
// Shared by BuildSlot and FillSlots, so the names are set at the size that the slots were built
// with.
constexpr int kSlotNameFontSize = 26;
constexpr const char* kX2Function = "PanelFinalBattleResult_X2Reward";

void SetText(const Ref<Text>& t, const std::string& s) {
  if (Text* text = t.get()) text->text = s;
}

// For captions that are held as objects because they are shown and hidden whole. ChangeLang writes
// both ribbon captions through this overload, including the one that FillSlots has hidden.
void SetText(const Ref<GameObject>& go, const std::string& s) {
  if (Text* text = go ? go->GetComponentInChildren<Text>(true) : nullptr) text->text = s;
}

// The tween is a by-value parameter, so this coroutine's frame keeps its own copy until the wait
// ends.
Task<void> AwaitTween(Tween t) { co_await t; }

// Missions advance only for a battle that booked its outcome.
bool BattleBooked() {
  // With no battle at all the answer is true, so a panel opened on its own still advances the
  // missions.
  EndGameController* battle = EndGameController::instance.get();
  return !battle || !battle->noOutcome;
}

// Both callers run this between opening a Prefs::Batch and committing it, next to the matching
// StoreCurrency call. The amount is what that step adds: first the reward, later the bonus alone.
void AdvanceEarned(int amount) {
  if (!BattleBooked()) return;
  if (DailyMissionApi* api = DailyMissionApi::instance.get()) api->UpdateMission(MissionType::EARN_XXX_SOFT_CURRENCY, amount);
}

// Returns a copy, so the caller's group doesn't depend on the match staying alive. Without a match
// the default group stands in.
GroupTask MatchGroup() {
  if (TopicController* match = TopicController::instances.get()) return match->groupTask;
  Log::Warning("Result panel: no match; the reward is taken as 0");
  return GroupTask{};
}
}  // namespace

// The winner gets the full reward and the loser a whole-number share: 100 with a divisor of 3 pays
// 33. A divisor of 0 means no pay and has to be caught before the division; a negative one would
// turn the reward into a debit, so it is logged and pays 0.
int PanelFinalBattleResult::RewardFor(bool isWin, int reward, int divisor) {
  if (isWin) return reward;
  if (divisor < 0) {
    Log::Error("Result panel: reward_for_loser is " + std::to_string(divisor) + "; the loser gets 0");
    return 0;
  }
  if (divisor == 0) return 0;
  return reward / divisor;
}

// The localized text carries the placeholder YYY for the currency's name. Each search resumes
// behind the name just inserted, so replaced text isn't scanned again and a text with several
// placeholders gets them all filled.
std::string PanelFinalBattleResult::BonusNotice(int bonus, int currency) {
  std::string text = TGlobal::GetLocalizedString("lv", "txt_finish_purchase_shop", bonus);
  const std::string name = currency == 1 ? "Cash" : "Gem";
  for (size_t at = text.find("YYY"); at != std::string::npos; at = text.find("YYY", at + name.size()))
    text.replace(at, 3, name);
  return text;
}

// ---- opening --------------------------------------------------------------------------------

Task<void> PanelFinalBattleResult::Show(bool isWin) { return ShowRun(Ref<PanelFinalBattleResult>(this), isWin); }

// Takes the panel as a Ref instead of using this, because the panel may be destroyed while the
// coroutine waits. It wraps OpenRun so that the tap block set here is lifted whichever way the
// opening ends.
Task<void> PanelFinalBattleResult::ShowRun(Ref<PanelFinalBattleResult> self, bool isWin) {
  if (!self) co_return;
  // opened_ stays set after closing, so one panel object serves one result.
  if (self->opened_) {
    Log::Warning("Result panel: opened a second time; ignored");
    co_return;
  }
  self->opened_ = true;
  // Nothing takes a tap until the reward is in and its x2 offer shows.
  if (UICanvasMask* mask = UICanvasMask::instance.get()) mask->BlockCanvasUi(true);
  // The message is carried out of the catch block so that success and failure share the clean-up
  // below.
  std::string failure;
  try {
    co_await OpenRun(self, isWin);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // A full opening has already lifted the block in its sixth step; this call covers an exception
  // or an early return before that step.
  if (UICanvasMask* mask = UICanvasMask::instance.get()) mask->BlockCanvasUi(false);
  if (!failure.empty() && self) {
    Log::Error("Result panel: the opening failed (" + failure + "); the no-thanks button is shown");
    // The no-thanks button leads to the closing and from there to the home button, so a failed
    // opening still leaves the player a way on.
    self->ShowNoThanks();
  }
}

Task<void> PanelFinalBattleResult::OpenRun(Ref<PanelFinalBattleResult> self, bool isWin) {
  LogEvent::start_funtion("PanelFinalBattleResult_Show");
  // 1. The reward and its currency, saved before anything shows it: the battle booked it with
  // its outcome; a battle that failed before that pays nothing.
  self->mWin = isWin;
  // Runs before this coroutine's first wait, so a panel destroyed during the animation has already
  // settled its reward. It also sets finalReward and currency_, which the steps below read.
  self->BookReward(isWin);
  // Currency 1 is cash and any other value is treated as gems, the same test that RunReward and
  // PayBonus make. The row, effect, icon and header target chosen here must all agree with it.
  bool cash = self->currency_ == 1;
  Ref<Text> rewardText = cash ? self->txtCashReward : self->txtGemReward;
  // The text's parent is the whole row made by RewardRow, so switching the parent hides the box
  // and icon along with the number.
  if (Text* t = self->txtCashReward.get()) t->transform().parent()->gameObject()->SetActive(cash);
  if (Text* t = self->txtGemReward.get()) t->transform().parent()->gameObject()->SetActive(!cash);
  SetText(rewardText, "0");
  Ref<GameObject> effect = cash ? self->vfxCashEx : self->vfxGemEx;
  if (ui::Image* icon = self->bonusIcon.get())
    kit::SetSpriteFrom(icon, std::string(look::kSprites) + (cash ? "Icons/cash.png" : "Icons/gem.png"));
  // Without a header the target stays empty, and the fifth step then skips the flight and calls
  // RunReward directly.
  HeaderUIManager* header = HeaderUIManager::instance.get();
  Ref<RectTransform> target = header ? (cash ? header->targetCashVfx : header->targetGemVfx) : Ref<RectTransform>();

  // 2. The panel comes in; the header shows the balances.
  if (RectTransform* bg = self->background.get()) {
    bg->gameObject()->SetActive(true);
    // The backdrop starts enlarged and settles to its normal size while it fades in.
    bg->gameObject()->transform().SetLocalScale({1.2f, 1.2f});
    Tweens::Scale(bg->gameObject()->transform(), 1.f, 0.55f);
    kit::FadeGroup(bg->gameObject(), 1, 0.45f);
  }
  if (RectTransform* main = self->tfMain.get()) {
    // Build left the body at kMainHiddenY with alpha 0; the move and the fade run together and
    // nothing waits for them here.
    main->gameObject()->SetActive(true);
    kit::MoveAnchored(main, 1, 0, 0.4f);
    kit::FadeGroup(main->gameObject(), 1, 0.5f);
  }
  if (header) {
    // The way back to the map is hidden while the result plays; the button box offers the home
    // button after closing.
    if (GameObject* back = header->btnBackToMap.get()) back->SetActive(false);
    header->ShowBar();
  }

  // 3. Who won.
  self->FillSlots(isWin);

  // 4. The reward counts up.
  co_await Delay(500);
  if (!self) co_return;
  if (rewardText) co_await TGlobal::RunNumberCount(rewardText.get(), self->finalReward, 0, 0.75f);
  co_await Delay(750);
  if (!self) co_return;

  // 5. It flies into the header and is credited on arrival.
  if (GameObject* fx = effect.get(); fx && target) {
    // Both ends are converted from screen to world positions, because the tween moves the effect
    // through its world position. An effect without a RectTransform starts from the zero point.
    auto* rt = fx->GetComponent<RectTransform>();
    Vec2 start = kit::WindowToWorld(rt ? rt->ScreenCenter() : Vec2{});
    Vec2 end = kit::WindowToWorld(target->ScreenCenter());
    fx->transform().SetPosition(start);
    // Checked first, so that the effect doesn't collect a second follower.
    if (!fx->GetComponent<UiWorldFollower>()) fx->AddComponent<UiWorldFollower>();
    fx->transform().SetLocalScale({1, 1});
    fx->SetActive(true);
    if (auto* trail = fx->GetComponentInChildren<UiParticleStream>()) trail->Play();
    Tweens::Scale(fx->transform(), 0.8f, 1.f).SetEase(Ease::Linear);
    look::PlaySfx(Configs::str_sfx_money_fly);
    Ref<PanelFinalBattleResult> panel = self;
    // The flight moves only the picture: the balance was settled in BookReward, and RunReward runs
    // on landing. The completion handler looks its objects up through Refs again, since any of
    // them may have gone during the 0.8 seconds.
    Tween fly = Tween::To<Vec2>(
        Ref<Object>(fx), [fx] { return fx->transform().position(); }, [fx](Vec2 p) { fx->transform().SetPosition(p); },
        end, 0.8f)
        .SetEase(Ease::Linear)
        .OnComplete([panel, effect, target] {
          if (GameObject* f = effect.get()) {
            if (auto* trail = f->GetComponentInChildren<UiParticleStream>()) trail->Stop();
            f->SetActive(false);
          }
          if (HeaderUIManager* h = HeaderUIManager::instance.get()) h->PlayExVFX(target.get());
          if (panel) panel->RunReward();
        });
    // The bar waits for the arrival, so the header shows the whole count before it goes.
    co_await AwaitTween(fly);
    if (!self) co_return;
  } else {
    // Nothing to fly into: the header shows the balance as it is.
    self->RunReward();
  }

  // 6. The multiplier bar and its button.
  co_await Delay(1000);
  if (!self) co_return;
  // The bar previews factor times finalReward, the same product with the same clamp that X2Reward
  // pays, so the button's number matches the bonus.
  if (MultipleGemAds* bar = self->multipleGemAds.get()) bar->StartAnimation(self->finalReward);
  if (GameObject* x2 = self->btnX2Reward.get()) {
    x2->SetActive(true);
    co_await AwaitTween(kit::FadeGroup(x2, 1, 0.2f));
  }
  // Lifted as soon as the offer has faded in, not at the end of the coroutine, so the player can
  // take the offer during the two-second wait below.
  if (UICanvasMask* mask = UICanvasMask::instance.get()) mask->BlockCanvasUi(false);
  if (!self) co_return;
  if (HeaderUIManager* h = HeaderUIManager::instance.get()) h->HideBar();

  // 7.-8. A moment, then once per installation the rating request after an early win.
  co_await NextFrame();
  co_await Delay(2000);
  if (!self) co_return;
  battle::RateUsAfterMatch(self->mWin);

  // 9.
  self->ShowNoThanks();
}

// The fields named for the user hold the winner and those named for the bot hold the loser. If the
// player loses 40 to 55, txtUserScore shows the rival's 55 and txtBotScore the player's 40.
// Avatars, scores and names must all be swapped together.
void PanelFinalBattleResult::FillSlots(bool isWin) {
  std::string userAvatar = UserInfo::avatar;
  std::string userName = UserInfo::UserName;
  // The first slot is always the winner.
  battle::SetAvatar(imgUserAvatar.get(), isWin ? userAvatar : RivalInfo::avatar);
  SetText(txtUserScore, std::to_string(isWin ? UserInfo::Score : RivalInfo::Score));
  battle::SetAvatar(imgBotAvatar.get(), isWin ? RivalInfo::avatar : userAvatar);
  SetText(txtBotScore, std::to_string(isWin ? RivalInfo::Score : UserInfo::Score));
  look::SetName(txtUserName.get(), isWin ? userName : RivalInfo::RivalName, kSlotNameFontSize);
  look::SetName(txtBotName.get(), isWin ? RivalInfo::RivalName : userName, kSlotNameFontSize);
  kit::Show(txtComplete, isWin);
  kit::Show(txtFailed, !isWin);
  // Reads mWin rather than isWin, so OpenRun has to set mWin before it calls this method.
  ChangeLang();
  if (isWin) {
    look::PlaySfx(Configs::str_sfx_popup_congratulation);
    // The loading task is left to run by itself, so the opening doesn't wait for the sound.
    if (SoundController* sound = SoundController::instance.get())
      Forget(sound->LoadAddressableSFXLoop(Configs::str_sfx_firework_loop), "fireworks sound");
    if (UiParticleStream* fireworks = vfxFireWork.get()) fireworks->Play();
  } else {
    look::PlaySfx(Configs::str_sfx_popup_failed);
  }
}

// Settles finalReward and currency_ once, from the first case that fits: a battle without an
// outcome, a battle that booked its reward, or a panel that has to save the reward itself. The
// order matters, as the last case writes to the player's balance.
void PanelFinalBattleResult::BookReward(bool isWin) {
  if (credited_) return;
  credited_ = true;
  EndGameController* battle = EndGameController::instance.get();
  if (battle && battle->noOutcome) {
    finalReward = 0;
    // The currency is still needed with a reward of 0, because OpenRun picks the visible row by
    // it.
    currency_ = MatchGroup().currency;
    Log::Info("Result panel: the battle booked no outcome; it pays nothing");
    return;
  }
  // The battle has already booked this amount, so it is only taken over; storing it here would pay
  // it twice. A booked reward of 0 also ends here and doesn't fall through to the saving below.
  if (battle && battle->bookedReward) {
    finalReward = *battle->bookedReward;
    currency_ = battle->bookedCurrency;
    return;
  }
  // Opened without a battle's booking: the panel saves the reward itself, now.
  GroupTask group = MatchGroup();
  currency_ = group.currency;
  // A lost match with a reward of 100 and a divisor of 2 stores 50, while a win stores 100.
  int reward = RewardFor(isWin, group.reward, Configs::reward_for_loser);
  // The currency and the mission progress are written under one batch, and its Commit decides what
  // the panel may show.
  Prefs::Batch batch;
  int paid = Currency::StoreCurrency(reward, currency_ == 1 ? Currency::kCash : Currency::kGem);
  if (reward > 0) AdvanceEarned(reward);
  if (batch.Commit()) {
    // Takes the amount that StoreCurrency returned rather than the one asked for, so the count,
    // the flight and the bonus all start from what was paid.
    finalReward = paid;
  } else {
    Log::Error("Result panel: the reward of " + std::to_string(reward) + " could not be saved");
    // A reward that wasn't saved is shown as 0, and the bonus computed from it is 0 as well.
    finalReward = 0;
  }
}

// Called when the flight lands, or straight from OpenRun when there is nowhere to fly; ran_ lets
// one call through. A reward of 0 leaves the header's count alone.
void PanelFinalBattleResult::RunReward() {
  if (ran_) return;
  ran_ = true;
  if (finalReward != 0) Currency::RunCurrency(finalReward, currency_ == 1 ? Currency::kCash : Currency::kGem, 0.75f);
}

// Used by the normal opening and by ShowRun after a failure, so it relies on nothing but the
// button itself. The button becomes tappable at once, while it is still fading in.
void PanelFinalBattleResult::ShowNoThanks() {
  RectTransform* rt = btnTxtNothanks.get();
  if (!rt) return;
  rt->gameObject()->SetActive(true);
  if (auto* group = rt->GetComponent<CanvasGroup>()) {
    group->interactable = true;
    Tween::Field(group, &CanvasGroup::alpha, 1.f, 0.25f);
  }
}

// ---- the bonus --------------------------------------------------------------------------------

void PanelFinalBattleResult::X2Reward() {
  // A tap is ignored once the bonus is paid or the panel is closing. If a video ends without a
  // reward, neither flag is set and the player can tap again.
  if (bonusPaid_ || closing_) return;
  LogEvent::start_funtion(kX2Function);
  // Stops the arrow at the tap, before the video starts. The arrow doesn't start again, so a
  // second try gets the same factor. Without a bar the factor is 2.
  int factor = multipleGemAds ? multipleGemAds->GetRewardClick() : 2;
  // The bonus comes on top of the reward already booked: with 100 and a factor of 3 it is 300,
  // which makes 400 in total. The 64-bit product is clamped back into int.
  int bonus = SavedInt::Clamp(int64_t{factor} * finalReward);
  LogEvent::x2_cash(Configs::LevelIndex);
  IronSourceController* ads = IronSourceController::instances.get();
  if (!ads) {
    Log::Warning("Result panel: no rewarded videos in this run");
    return;
  }
  Ref<PanelFinalBattleResult> self(this);
  // The callback keeps the bonus as it stood at the tap and holds the panel by Ref, since the
  // video may outlast the panel.
  ads->ShowReward(
      kPlacement,
      [self, bonus] {
        // A late reward, after the bonus or once the panel closes, pays nothing.
        if (!self || self->bonusPaid_ || self->closing_) return;
        LogEvent::ad_reward_completed(kPlacement);
        self->PayBonus(bonus);
      },
      nullptr, Ref<Object>(this));
}

// bonusPaid_ is set before anything else, so a repeated reward callback is turned away in
// X2Reward. The panel then stores the bonus, refreshes the header, shows the notice and starts
// closing.
void PanelFinalBattleResult::PayBonus(int bonus) {
  bonusPaid_ = true;
  std::string notice = BonusNotice(bonus, currency_);
  Prefs::Batch batch;
  Currency::StoreCurrency(bonus, currency_ == 1 ? Currency::kCash : Currency::kGem);
  // With a base reward of 0 the bonus is 0 too, and there is nothing to add to the mission.
  if (finalReward > 0) AdvanceEarned(bonus);
  if (!batch.Commit()) Log::Error("Result panel: the bonus of " + std::to_string(bonus) + " could not be saved");
  // The bonus has no flight of its own, so the header is updated directly instead of through
  // RunReward.
  if (HeaderUIManager* h = HeaderUIManager::instance.get()) h->UpdateCurrencyUI();
  if (SimpleNoticePopup* popup = SimpleNoticePopup::instance.get()) popup->Show(notice);
  else Log::Info("Result panel: " + notice);
  Forget(NothanksClick(), "result panel close");
}

// ---- closing ----------------------------------------------------------------------------------

void PanelFinalBattleResult::Nothank() { Forget(NothanksClick(), "result panel close"); }

// A plain function that returns a task, not a coroutine, so closing_ is already set when the call
// returns. A second tap, or a tap during the bonus's own closing, gets a completed task and
// changes nothing.
Task<void> PanelFinalBattleResult::NothanksClick() {
  if (closing_) return CompletedTask();
  closing_ = true;
  return CloseRun(Ref<PanelFinalBattleResult>(this));
}

// The closing steps overlap: the fades last about half a second, but the unlock check starts after
// 150 ms and the button box after 300 ms. The winner ribbon waits until the box has arrived.
Task<void> PanelFinalBattleResult::CloseRun(Ref<PanelFinalBattleResult> self) {
  // Called for its side effect of stopping the arrow; the factor is dropped.
  if (MultipleGemAds* bar = self->multipleGemAds.get()) bar->GetRewardClick();
  // Both buttons stop reacting now, because they remain visible until the body has faded out.
  if (GameObject* x2 = self->btnX2Reward.get())
    if (auto* group = x2->GetComponent<CanvasGroup>()) group->interactable = false;
  if (RectTransform* no = self->btnTxtNothanks.get())
    if (auto* group = no->GetComponent<CanvasGroup>()) group->interactable = false;
  if (RectTransform* bg = self->background.get()) {
    Tweens::Scale(bg->gameObject()->transform(), 1.5f, 0.55f);
    // The completion handler needs just this object, so it holds a Ref to it and works even if the
    // panel has gone by then.
    Ref<GameObject> bgRef(bg->gameObject());
    // The backdrop takes taps as long as it is active, so it must be switched off after the fade
    // and not merely left transparent.
    kit::FadeGroup(bg->gameObject(), 0, 0.45f).OnComplete([bgRef] {
      if (bgRef) bgRef->SetActive(false);
    });
  }
  if (RectTransform* main = self->tfMain.get()) {
    kit::MoveAnchored(main, 1, kMainClosedY, 0.4f);
    Ref<GameObject> mainRef(main->gameObject());
    kit::FadeGroup(main->gameObject(), 0, 0.5f).OnComplete([mainRef] {
      if (mainRef) mainRef->SetActive(false);
    });
  }
  if (HeaderUIManager* h = HeaderUIManager::instance.get()) h->HideBar();
  // Moves the effects off the interface layer that Build gave them, now that nothing has to fly
  // over the header.
  if (Canvas* layer = self->vfxLayer.get()) layer->sortingLayer = "Default";
  // With the backdrop going, the stage comes into view, and the camera glides to x 0 and y -0.25
  // to frame it.
  if (render::Camera* cam = render::Camera::main()) {
    Transform& t = cam->transform();
    Tweens::MoveX(t, 0, 0.2f);
    Tweens::MoveY(t, -0.25f, 0.2f);
  }
  co_await Delay(150);
  if (!self) co_return;
  // Started without waiting, so the button box doesn't depend on how long the unlocks take.
  if (RewardController* rewards = RewardController::instance.get()) Forget(rewards->CheckReward(), "avatar unlocks");
  co_await Delay(150);
  if (!self) co_return;
  if (RectTransform* box = self->buttonBox.get()) {
    box->gameObject()->SetActive(true);
    co_await AwaitTween(kit::MoveAnchored(box, 1, kBoxShownY, 0.35f));
  }
  if (!self) co_return;
  if (Image* w = self->winner.get()) {
    w->gameObject()->SetActive(true);
    kit::FadeGroup(w->gameObject(), 1, 0.25f);
  }
}

// ---- the button box ---------------------------------------------------------------------------

void PanelFinalBattleResult::HomeClick() {
  LogEvent::ui_button_click("back_to_home");
  battle::BackToHome();
}

void PanelFinalBattleResult::CaptureClick() {
  if (CaptureController* capture = CaptureController::instance.get()) capture->TakeScreenShot();
  else Log::Warning("Result panel: no photo camera on this scene");
}

void PanelFinalBattleResult::CaptureAndShare() {
  if (CaptureController* capture = CaptureController::instance.get()) capture->TakeScreenShotAndShare();
  else Log::Warning("Result panel: no photo camera on this scene");
}

// ---- language ---------------------------------------------------------------------------------

void PanelFinalBattleResult::ChangeLang() {
  // LevelIndex counts from 0 while the captions count from 1, so index 0 reads as level 1. Both
  // ribbon captions are written whatever the result; FillSlots decides which one is seen. The
  // language event calls this as well, so a change of language updates an open panel.
  int level = Configs::LevelIndex + 1;
  SetText(txtFailed, TGlobal::GetLocalizedString("Game", "txt_failed", level));
  SetText(txtComplete, TGlobal::GetLocalizedString("Game", "txt_endgame_result", level));
  SetText(txtResult, TGlobal::GetLocalizedString("Game", mWin ? "txt_you_won" : "txt_you_lose"));
}

void PanelFinalBattleResult::OnEnable() {
  if (LanguageLoader* loader = LanguageLoader::instace.get()) {
    Ref<PanelFinalBattleResult> self(this);
    // The handle is kept for OnDisable to remove. The listener holds a Ref, so a late event finds
    // an empty one instead of a destroyed panel.
    languageListener_ = loader->languageChanged.AddListener([self] {
      if (self) self->ChangeLang();
    });
  }
}

void PanelFinalBattleResult::OnDisable() {
  // Hiding the panel in the middle of its opening would otherwise leave the whole interface
  // blocked.
  if (UICanvasMask* mask = UICanvasMask::instance.get()) mask->BlockCanvasUi(false);
  if (RectTransform* main = tfMain.get()) {
    // Restores the hidden place and alpha that Build set, the state from which the opening slides
    // and fades.
    main->anchoredPosition = {0, kMainHiddenY};
    if (auto* group = main->GetComponent<CanvasGroup>()) group->alpha = 0;
  }
  SetText(txtUserScore, "0");
  SetText(txtBotScore, "0");
  if (LanguageLoader* loader = LanguageLoader::instace.get(); loader && languageListener_)
    loader->languageChanged.RemoveListener(languageListener_);
  // 0 stands for no listener, which is what the test above checks.
  languageListener_ = 0;
}

// ---- the panel's object -----------------------------------------------------------------------

namespace {
// The result and the scores.
const Color kScorePink = Color::Rgba8(214, 64, 120);

// The parts of a slot that change with the result; BuildSlot returns them and Build stores them in
// the panel's fields.
struct Slot {
  Image* avatar;
  Text* name;
  Text* score;
};

// Only the first slot gets the crown, which fits FillSlots always putting the winner there.
Slot BuildSlot(GameObject* parent, const std::string& name, Vec2 at, bool crown) {
  RectTransform* slot = kit::CenterBox(parent, name, at, {260, 330});
  GameObject* s = slot->gameObject();
  look::Picture(kit::CenterBox(s, "ring", {0, 40}, {190, 190}), "Panels/card_avatar");
  Image* avatar = kit::AddImage(kit::CenterBox(s, "avatar", {0, 40}, {160, 160}));
  avatar->preserveAspect = true;
  // Disabled at first, as there is no picture yet; FillSlots passes the image to SetAvatar.
  avatar->SetEnabled(false);
  if (crown) look::Picture(kit::CenterBox(s, "crown", {0, 150}, {84, 84}), "Icons/crown");
  look::Picture(kit::CenterBox(s, "nameBg", {0, -82}, {250, 56}), "Panels/name_box")->preserveAspect = false;
  Text* nameText = kit::AddText(kit::CenterBox(s, "name", {0, -82}, {230, 48}), "", kSlotNameFontSize, look::kInk,
                                true);
  look::Picture(kit::CenterBox(s, "heart", {-52, -134}, {40, 40}), "Icons/heart_pink");
  Text* score = kit::AddText(kit::CenterBox(s, "score", {42, -134}, {120, 48}), "", 34, kScorePink, true);
  score->alignment = TextAnchor::MiddleLeft;
  score->text = "0";
  return {avatar, nameText, score};
}

// Both rows sit at the same place, so only one may be active at a time: Build hides the gem row
// and OpenRun makes the final choice. The number comes back through text, and the row itself is
// returned.
GameObject* RewardRow(GameObject* parent, const std::string& name, const std::string& icon, Text** text) {
  RectTransform* row = kit::CenterBox(parent, name, {0, -78}, {300, 90});
  look::Picture(kit::FullBox(row->gameObject(), "bg"), "Panels/currency_box")->preserveAspect = false;
  look::Picture(kit::CenterBox(row->gameObject(), "icon", {-96, 0}, {72, 72}), "Icons/" + icon);
  const char* textName = name == "cashReward" ? "txtCashReward" : "txtGemReward";
  *text = kit::AddText(kit::CenterBox(row->gameObject(), textName, {30, 0}, {170, 64}), "", 46, look::kInk, true);
  (*text)->text = "0";
  return row->gameObject();
}

GameObject* RewardEffect(GameObject* parent, const std::string& name, const std::string& icon, const std::string& glow) {
  // The start point lies on the row's icon: the row is at (0, -78) and its icon at (-96, 0) within
  // it, which adds up to (-96, -78). Moving one means moving the other, or the flight starts
  // beside the icon.
  RectTransform* rt = kit::CenterBox(parent, name, {-96, -78}, {96, 96});
  look::Picture(kit::CenterBox(rt->gameObject(), "glow", {0, 0}, {170, 170}), "Particles/" + glow);
  RectTransform* trail = kit::CenterBox(rt->gameObject(), "trail", {0, -10}, {10, 10});
  auto* stream = trail->gameObject()->AddComponent<UiParticleStream>();
  stream->spawnSeconds = 0.05f;
  stream->lifeSeconds = 0.45f;
  stream->rise = -60;
  stream->spread = 60;
  stream->size = {34, 34};
  kit::LoadSpriteInto(Ref<Object>(stream), std::string(look::kSprites) + "Particles/sparkle_gold.png",
                      [stream](render::SpritePtr s) { stream->sprites.push_back(std::move(s)); });
  look::Picture(kit::CenterBox(rt->gameObject(), "icon", {0, 0}, {86, 86}), "Icons/" + icon);
  // Stays inactive until OpenRun launches the flight of the currency that was won.
  rt->gameObject()->SetActive(false);
  return rt->gameObject();
}

RectTransform* BoxButton(GameObject* box, const std::string& name, float x, const std::string& picture,
                         const std::string& key, const std::string& fallback) {
  // The label hangs just below the picture: the picture reaches down to -65 and the 36-high label
  // starts at -66.
  RectTransform* rt = kit::CenterBox(box, name, {x, 10}, {130, 130});
  look::PictureButton(rt, picture);
  Text* label = kit::AddText(kit::CenterBox(rt->gameObject(), "label", {0, -84}, {200, 36}), "", 24, Color::White(),
                             true);
  look::LanguageLabel::Attach(label, "Game", key, fallback);
  return rt;
}
}  // namespace

// Creates the whole hierarchy in its hidden state, fills the panel's fields, binds the buttons and
// returns the inactive root. The starting alphas of 0 and the off-screen positions are what Show
// and the closing animate from.
GameObject* PanelFinalBattleResult::Build(GameObject* parent) {
  GameObject* root = GameObject::Create("panelFinalBattleResult", parent);
  kit::MakeCanvas(root, 80);  // under the currency header, which shows the reward landing
  RectOf(root)->Stretch();
  auto* panel = root->AddComponent<PanelFinalBattleResult>();

  RectTransform* bg = kit::FullBox(root, "background");
  Image* dim = kit::AddImage(bg, Color::Rgba8(28, 8, 22, 178));
  dim->raycastTarget = true;  // the stage waits under the panel
  bg->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
  bg->gameObject()->SetActive(false);

  RectTransform* main = kit::CenterBox(root, "tfMain", {0, kMainHiddenY}, {680, 940});
  GameObject* m = main->gameObject();
  m->AddComponent<CanvasGroup>()->alpha = 0;
  look::Picture(kit::FullBox(m, "body"), "Panels/panel_large")->preserveAspect = false;
  look::Picture(kit::CenterBox(m, "flowers", {-240, 400}, {230, 190}), "Decor/flowers_top");
  look::Picture(kit::CenterBox(m, "flowersBottom", {240, -400}, {230, 190}), "Decor/flowers_bottom");
  RectTransform* ribbon = kit::CenterBox(m, "ribbon", {0, 430}, {600, 130});
  look::Picture(ribbon, "Ribbons/ribbon_pink")->preserveAspect = false;
  // The two captions share one place on the ribbon, and FillSlots shows one of them.
  Text* complete = kit::AddText(kit::CenterBox(ribbon->gameObject(), "txtComplete", {0, 10}, {500, 64}), "", 38,
                                Color::White(), true);
  Text* failed = kit::AddText(kit::CenterBox(ribbon->gameObject(), "txtFailed", {0, 10}, {500, 64}), "", 38,
                              Color::White(), true);
  Text* result = kit::AddText(kit::CenterBox(m, "txtResult", {0, 318}, {580, 70}), "", 52, kScorePink, true);

  Slot first = BuildSlot(m, "firstSlot", {-165, 130}, true);
  Slot second = BuildSlot(m, "secondSlot", {165, 130}, false);
  Text* vs = kit::AddText(kit::CenterBox(m, "txtVs", {0, 170}, {120, 80}), "", 56, look::kInk, true);
  look::LanguageLabel::Attach(vs, "Battle", "txt_vs", "VS");

  Text* cashText = nullptr;
  Text* gemText = nullptr;
  RewardRow(m, "cashReward", "cash", &cashText);
  RewardRow(m, "gemReward", "gem", &gemText)->SetActive(false);

  MultipleGemAds* bar = MultipleGemAds::Build(m);
  bar->GetComponent<RectTransform>()->anchoredPosition = {0, -196};

  RectTransform* x2 = kit::CenterBox(m, "btnX2Reward", {0, -320}, {340, 116});
  Button* x2Button = look::PictureButton(x2, "Buttons/btn_green");
  look::AddCallToActionPulse(x2->gameObject());
  x2->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
  look::Picture(kit::CenterBox(x2->gameObject(), "video", {-118, 6}, {66, 66}), "Icons/video");
  Text* getXn = kit::AddText(kit::CenterBox(x2->gameObject(), "txt_getXn", {34, 24}, {230, 48}), "", 32,
                             Color::White(), true);
  // Starts as cash; OpenRun swaps the picture for the currency that was won.
  Image* coin = look::Picture(kit::CenterBox(x2->gameObject(), "coin", {-10, -20}, {34, 34}), "Icons/cash");
  Text* bonus = kit::AddText(kit::CenterBox(x2->gameObject(), "rewardText", {92, -20}, {140, 40}), "", 30,
                             Color::White(), true);
  bonus->alignment = TextAnchor::MiddleLeft;
  // These two texts belong to the button but are written by the bar as the arrow moves, so without
  // this registration the button would stay blank.
  bar->txt_getXn.emplace_back(getXn);
  bar->rewardText.emplace_back(bonus);
  x2->gameObject()->SetActive(false);

  RectTransform* no = kit::CenterBox(m, "btnTxtNothanks", {0, -420}, {320, 64});
  // The button is only text to the eye; this clear image gives it an area that takes taps.
  Image* noHit = kit::AddImage(no, Color::Clear());
  noHit->raycastTarget = true;
  auto* noButton = no->gameObject()->AddComponent<Button>();
  look::AddPressScale(no->gameObject());
  no->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
  Text* noText = kit::AddText(kit::CenterBox(no->gameObject(), "txtNothanks", {0, 0}, {320, 56}), "", 30,
                              Color::Rgba8(120, 70, 96), true);
  look::LanguageLabel::Attach(noText, "Game", "txt_no_thanks", "No, thanks");
  no->gameObject()->SetActive(false);

  // The effects fly over the header, so their layer sits above it until the panel closes.
  RectTransform* layerRt = kit::FullBox(m, "vfxLayer");
  auto* layer = layerRt->gameObject()->AddComponent<Canvas>();
  layer->overrideSorting = true;
  layer->sortingLayer = look::kUiLayer;
  layer->sortingOrder = 130;
  GameObject* cashFx = RewardEffect(layerRt->gameObject(), "vfxCashEx", "cash", "glow_gold");
  GameObject* gemFx = RewardEffect(layerRt->gameObject(), "vfxGemEx", "gem", "glow_pink");
  RectTransform* fireRt = kit::CenterBox(layerRt->gameObject(), "vfxFireWork", {0, 250}, {10, 10});
  auto* fireworks = fireRt->gameObject()->AddComponent<UiParticleStream>();
  fireworks->spawnSeconds = 0.05f;
  fireworks->lifeSeconds = 1.1f;
  fireworks->rise = 260;
  fireworks->spread = 640;
  fireworks->size = {46, 46};
  for (const char* p : {"Particles/sparkle_gold", "Particles/confetti_1", "Particles/sparkle_pink", "Particles/confetti_3",
                        "Particles/confetti_5", "Particles/sparkle_white"})
    kit::LoadSpriteInto(Ref<Object>(fireworks), std::string(look::kSprites) + p + ".png",
                        [fireworks](render::SpritePtr s) { fireworks->sprites.push_back(std::move(s)); });

  // The box of the home and photo buttons, below the screen until the panel closes.
  RectTransform* box = kit::Box(root, "buttonBox", {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, kBoxHiddenY}, {620, 170});
  // The buttons stand 200 apart, as wide as their labels, so neighbouring labels meet without
  // overlapping: -300 to -100, -100 to 100 and 100 to 300, inside the 620-wide box.
  RectTransform* home = BoxButton(box->gameObject(), "btnHome", -200, "Buttons/btn_home", "txt_home", "Home");
  RectTransform* capture = BoxButton(box->gameObject(), "btnCapture", 0, "Buttons/btn_photo", "txt_save", "Save");
  RectTransform* share = BoxButton(box->gameObject(), "btnShare", 200, "Buttons/btn_share", "txt_share", "Share");
  box->gameObject()->SetActive(false);

  // The shop and the settings, in the corners that the header leaves free once it has gone.
  auto* sceneButtons = root->AddComponent<UIController>();
  Button* shop = look::PictureButton(kit::Box(root, "btnShop", {0, 1}, {0, 1}, {0.5f, 0.5f}, {62, -66}, {92, 92}),
                                     "Buttons/btn_shop");
  Button* setting = look::PictureButton(
      kit::Box(root, "btnSetting", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-60, -66}, {92, 92}), "Buttons/btn_settings");
  // The listeners hold the controller by Ref, so a tap that finds it gone does nothing.
  Ref<UIController> buttonsRef(sceneButtons);
  shop->onClick.AddListener([buttonsRef] {
    if (buttonsRef) buttonsRef->ShowShop(1);
  });
  setting->onClick.AddListener([buttonsRef] {
    if (buttonsRef) buttonsRef->ShowSetting();
  });

  // Above the winner's name box, which stays over the model.
  RectTransform* winRt = kit::Box(root, "winner", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -95}, {440, 100});
  Image* winImage = look::Picture(winRt, "Ribbons/ribbon_gold");
  winImage->preserveAspect = false;
  // Hidden and transparent from the start; the last step of CloseRun activates the ribbon and
  // fades it in.
  winRt->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
  look::Picture(kit::CenterBox(winRt->gameObject(), "crown", {0, 70}, {80, 80}), "Icons/crown");
  Text* winText = kit::AddText(kit::CenterBox(winRt->gameObject(), "txtWinner", {0, 6}, {360, 56}), "", 34,
                               Color::White(), true);
  look::LanguageLabel::Attach(winText, "Game", "txt_winner", "Winner");
  winRt->gameObject()->SetActive(false);

  panel->background = bg;
  panel->tfMain = main;
  panel->txtComplete = complete->gameObject();
  panel->txtFailed = failed->gameObject();
  panel->txtResult = result;
  // The crowned first slot feeds the user fields and the second one the bot fields. FillSlots
  // counts on this pairing when it puts the winner in the user fields.
  panel->imgUserAvatar = first.avatar;
  panel->txtUserName = first.name;
  panel->txtUserScore = first.score;
  panel->imgBotAvatar = second.avatar;
  panel->txtBotName = second.name;
  panel->txtBotScore = second.score;
  panel->txtCashReward = cashText;
  panel->txtGemReward = gemText;
  panel->btnX2Reward = x2->gameObject();
  panel->btnTxtNothanks = no;
  panel->vfxCashEx = cashFx;
  panel->vfxGemEx = gemFx;
  panel->buttonBox = box;
  panel->vfxFireWork = fireworks;
  panel->vfxLayer = layer;
  panel->winner = winImage;
  panel->multipleGemAds = bar;
  panel->bonusIcon = coin;
  kit::Bind(x2Button, panel, &PanelFinalBattleResult::X2Reward);
  kit::Bind(noButton, panel, &PanelFinalBattleResult::Nothank);
  kit::Bind(home->GetComponent<Button>(), panel, &PanelFinalBattleResult::HomeClick);
  kit::Bind(capture->GetComponent<Button>(), panel, &PanelFinalBattleResult::CaptureClick);
  kit::Bind(share->GetComponent<Button>(), panel, &PanelFinalBattleResult::CaptureAndShare);
  // Show activates the backdrop and the body but not this root, so whoever opens the panel has to
  // activate the root as well.
  root->SetActive(false);
  return root;
}
