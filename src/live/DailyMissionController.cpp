/*
 * Runs the daily missions popup: its cards, the claiming of rewards, the secret gift's reveal and
 * the countdown to the next day. DailyMissionApi holds the list; the controller fills cards from
 * it, and they share its Mission objects, reading progress and status from there. A normal claim
 * stores its reward at the tap and animates afterwards, while the secret gift is claimed and paid
 * late in its reveal. Cards and panels reach the controller through its static instance, which
 * Awake must set before the other callbacks do their work.
 */
#include "live/DailyMissionController.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>

#include "core/Configs.h"
#include "core/CoreHooks.h"
#include "core/Currency.h"
#include "core/CurrencyVFXController.h"
#include "core/HeaderUIManager.h"
#include "core/LogEvent.h"
#include "core/Look.h"
#include "core/TGlobal.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/prefs/Prefs.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "engine/util/Random.h"
#include "live/LiveUi.h"
#include "services/IronSourceController.h"
#include "startup/LanguageLoader.h"
#include "startup/StartupHooks.h"

using namespace engine;
using namespace engine::ui;

namespace {
using kit::FadeGraphic;
using kit::MoveAnchored;
using look::PlaySfx;
using kit::Show;

// The day's record of today's list, or an empty one.
const ListMissionByDay* TodayRecord() {
  auto* api = DailyMissionApi::instance.get();
  return api && api->listMissionByDay ? &*api->listMissionByDay : nullptr;
}

// The secret gift's amount when it is a whole number above 0.
std::optional<int> GiftAmount(const std::string& text) {
  auto v = json::ParseInt(text);
  // The upper bound is checked before the cast, because a value past INT_MAX would not survive the
  // narrowing. "50" gives 50; "0" and "-5" give nothing.
  if (!v || *v <= 0 || *v > INT_MAX) return std::nullopt;
  return static_cast<int>(*v);
}

std::string Lower(std::string s) {
  // tolower is defined only for EOF and values that fit an unsigned char, so bytes above 127 need
  // this cast where char is signed.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

// ---- DailyMissionCard -----------------------------------------------------------------------

float DailyMissionCard::FillWidth(float fillIndex, int progress, int require) {
  // A target of 0 never finishes; its bar stays empty rather than dividing by zero.
  if (require <= 0) return 0;
  // Working in float keeps the fraction: a full width of 200 with progress 3 of 4 gives 150, where
  // dividing the integers first would give 0.
  return fillIndex * static_cast<float>(progress) / static_cast<float>(require);
}

std::string DailyMissionCard::ProgressText(int progress, int require) {
  return std::to_string(progress) + "/" + std::to_string(require);
}

void DailyMissionCard::InitData(std::shared_ptr<Mission> m) {
  mission = std::move(m);
  // A card can be reused for another day's mission, so the claim made on the previous one must not
  // carry over.
  claimed_ = false;
  if (!mission) return;
  if (mission->typeMission == TypeMission::Normal) {
    // Scripts find a day's card by its mission; the gift's card keeps its own name, secretCard.
    gameObject()->SetName("card_" + mission->missionType);
    RefreshTitle();
    if (auto* t = txtRewardValue.get()) t->text = std::to_string(mission->rewardValue);
    bool cash = mission->rewardType == "SOFT";
    Show(imgCash, cash);
    Show(imgGem, !cash);
    if (icon) kit::SetSpriteFrom(icon.get(), std::string(look::kSprites) + "Missions/mission_" +
                                                      Lower(mission->missionType) + ".png");
  }
  // Comes before UpdateUI, which picks the buttons from missionCardStatus.
  mission->CheckMsStatus();
  UpdateUI();
}

// Runs from InitData and again from the language callback. With no loader the English title is
// used, and the text is fitted each time because its length changes with the language.
void DailyMissionCard::RefreshTitle() {
  if (!mission || mission->typeMission != TypeMission::Normal) return;
  auto* t = txtMissionContent.get();
  if (!t) return;
  LanguageLoader* loader = LanguageLoader::instace.get();
  t->text = loader ? loader->GetLocalizeString(mission->title) : mission->title.en;
  look::FitText(t, kTitleFontSize);
}

void DailyMissionCard::UpdateUI() {
  if (!mission) return;
  int progress = mission->Progress();
  if (auto* bar = fillBar.get()) bar->sizeDelta.x = FillWidth(fillIndex, progress, mission->require);
  if (auto* t = txtFillBarProgress.get()) t->text = ProgressText(progress, mission->require);
  // claimed_ wins over the mission's own status. The secret gift is stored only late in its
  // reveal, so a refresh before that would otherwise bring the claim button back.
  ShowState(claimed_ ? MissionCardStatus::Rewarded : mission->missionCardStatus);
}

// Sets all four widgets on each call, so nothing is left over from the previous state. A status
// other than these three hides them all.
void DailyMissionCard::ShowState(MissionCardStatus status) {
  Show(btnClaimDissable, status == MissionCardStatus::Doing);
  Show(btnClaimEnable, status == MissionCardStatus::Finish);
  Show(btnSkip, status == MissionCardStatus::Doing);
  Show(imgTick, status == MissionCardStatus::Rewarded);
  if (status == MissionCardStatus::Doing) {
    if (auto* t = txtSkipProgress.get(); t && mission)
      t->text = std::to_string(mission->adsProgress()) + "/" + std::to_string(mission->numberOfAds);
  }
  // A finished normal mission can change what the secret card shows, so that card is redrawn too.
  // This goes one step deep: the secret card's mission is not Normal, so its own ShowState does
  // not come back here.
  if (status == MissionCardStatus::Finish && mission && mission->typeMission == TypeMission::Normal) {
    auto* ctl = DailyMissionController::instance.get();
    if (DailyMissionCard* secret = ctl ? ctl->secretCard.get() : nullptr; secret && secret != this) secret->UpdateUI();
  }
}

void DailyMissionCard::OnEnable() {
  Ref<DailyMissionCard> self(this);
  language_.Start([self] {
    if (self) self->RefreshTitle();
  });
}

void DailyMissionCard::OnDisable() {
  language_.Stop();
  // The reward is stored already; a card that goes before its coin lands still shows it.
  gain_.Land();
}

void DailyMissionCard::SkipMission() {
  if (!mission) return;
  Ref<DailyMissionCard> self(this);
  // The video may end after the card is gone, so the callback tests its Ref before touching the
  // card.
  mission->WatchAdToAdAdsProgress([self] {
    if (self) self->UpdateUI();
  });
}

// claimed_ is set before anything else, so a second tap stops at the first line. For the secret
// mission the tap only opens the panel, whose Reveal makes the claim and pays. A normal mission is
// claimed and paid here, and the coin's flight is only for show.
void DailyMissionCard::ClaimClick() {
  if (!mission || claimed_) return;
  claimed_ = true;
  ShowState(MissionCardStatus::Rewarded);
  auto* ctl = DailyMissionController::instance.get();
  if (mission->typeMission == TypeMission::Secret) {
    if (ctl) ctl->ShowSecretRewardPanel(this);
    LogEvent::dailytask_claim_secret_gift(Configs::dayOfMission);
    return;
  }
  LogEvent::dailytask_claim_task(Configs::dayOfMission);
  const int value = mission->rewardValue;
  const std::string type = mission->rewardType;
  bool claimed = false;
  int paid = 0;
  {
    // The claim and its reward are one write at the tap; the header shows it when the coin lands.
    Prefs::Batch batch;
    // SetClaimed goes first and its result gates the payment, so a mission that cannot be claimed
    // pays nothing. What StoreCurrency returns, not the mission's value, is passed on to
    // FlyReward.
    claimed = mission->SetClaimed();
    if (claimed && value > 0) paid = Currency::StoreCurrency(value, type);
    batch.Commit();
  }
  if (!claimed) {
    // The stored state was not a finished mission (the card was stale): show what is stored.
    claimed_ = false;
    UpdateUI();
    return;
  }
  // The claim is already stored by now: a mission with a reward of 0 or less stays claimed, and
  // only the payment and the flight are left out.
  if (value <= 0) {
    Log::Warning("Daily missions: " + mission->missionType + " rewards " + std::to_string(value) + "; nothing is paid");
    return;
  }
  FlyReward(paid, type);
}

// gain_ is set before anything can fail, so each way out ends in Land: at once when the effect,
// the header's target or the label is missing, on arrival after a flight, or from OnDisable when
// the card goes first.
void DailyMissionCard::FlyReward(int value, std::string type) {
  gain_.Set(value, type);
  bool cash = type == "SOFT";
  auto* ctl = DailyMissionController::instance.get();
  GameObject* fx = ctl ? (cash ? ctl->vfxCashFly.get() : ctl->vfxGemFly.get()) : nullptr;
  HeaderUIManager* header = HeaderUIManager::instance.get();
  RectTransform* target = header ? (cash ? header->targetCashVfx.get() : header->targetGemVfx.get()) : nullptr;
  RectTransform* from = txtRewardValue ? txtRewardValue->GetComponent<RectTransform>() : nullptr;
  if (!fx || !target || !from) {
    gain_.Land();
    return;
  }
  // The effect is placed in world space, so the centres of both UI elements are converted before
  // the flight.
  Vec2 start = kit::WindowToWorld(from->ScreenCenter());
  Vec2 end = kit::WindowToWorld(target->ScreenCenter());
  fx->transform().SetPosition(start);
  fx->SetActive(true);
  Ref<DailyMissionCard> self(this);
  Ref<GameObject> fxRef(fx);
  Ref<RectTransform> targetRef(target);
  TGlobal::FlyToTarget(
      fx, start, end, kFlySeconds,
      [self, fxRef, targetRef] {
        // The header is looked up anew and the rest goes through Refs, since any of them may have
        // been destroyed during the flight.
        if (HeaderUIManager* h = HeaderUIManager::instance.get()) h->PlayExVFX(targetRef.get());
        if (GameObject* e = fxRef.get()) {
          // The effect object belongs to the controller and serves all the cards. Its tweens are
          // ended before it is hidden, so none of them disturbs the next claim's flight.
          Tweens::Kill(e);
          e->SetActive(false);
        }
        if (self) self->gain_.Land();
      },
      true, true, this);
}

// ---- SecretRewardPanel ----------------------------------------------------------------------

void SecretRewardPanel::OnEnable() {
  if (shown_) return;
  shown_ = true;
  const ListMissionByDay* record = TodayRecord();
  type = record ? record->rewardType : "";
  // Every type other than "SOFT" is drawn as gems, and so is a day without a record.
  bool cash = type == "SOFT";
  Show(cashs, cash);
  Show(gems, !cash);
  Show(icCashRw, cash);
  Show(icGemRw, !cash);
  icRw = cash ? icCashRw : icGemRw;
}

void SecretRewardPanel::AnimReward() {
  // The reveal pays the gift; a second tap must not start it again.
  if (revealed_) return;
  revealed_ = true;
  Show(btnOpen, false);
  StartRoutine(Reveal(Ref<SecretRewardPanel>(this)), "secret gift reveal");
}

// Plays the opening in timed steps: the coins scatter, gather again, the amount counts up, and
// then the gift is claimed and paid. The claim comes about 2.95 s in (0.55 + 0.4 + 2.0); until
// then this routine has stored nothing.
Task<void> SecretRewardPanel::Reveal(Ref<SecretRewardPanel> self) {
  GameObject* container = (self->type == "SOFT" ? self->cashs : self->gems).get();
  if (GameObject* gift = self->gameObject()->Find("gift"))
    Tweens::Scale(gift->transform(), 0.f, 0.3f).SetEase(Ease::InBack);
  if (container) {
    for (size_t i = 0; i < container->childCount(); ++i) {
      GameObject* coin = container->child(i);
      auto* rt = coin->GetComponent<RectTransform>();
      if (!rt) continue;
      coin->transform().SetLocalScale({1, 1});
      // The integer Range leaves out its upper bound, so x falls in -152..259 and y in -15..212.
      // The braces draw x before y, which keeps the order of random draws fixed for a given seed.
      Vec2 to{static_cast<float>(Random::Range(-152, 260)), static_cast<float>(Random::Range(-15, 213))};
      MoveAnchored(rt, to, Random::Range(0.3f, 0.6f)).SetEase(Ease::OutBack);
    }
  }
  co_await DelaySeconds(0.55);
  if (container) {
    for (size_t i = 0; i < container->childCount(); ++i)
      if (auto* rt = container->child(i)->GetComponent<RectTransform>())
        MoveAnchored(rt, {73, -280}, Random::Range(0.5f, 1.5f)).SetEase(Ease::OutBack);
  }
  // The amount is read once, ahead of the remaining waits, and the same value is counted on screen
  // and paid below. The two therefore agree even if the day's record changes in between.
  const ListMissionByDay* record = TodayRecord();
  const std::string text = record ? record->rewardValue : "";
  std::optional<int> amount = GiftAmount(text);
  co_await DelaySeconds(0.4);
  // The count is not awaited and runs beside this routine. An amount that cannot be paid counts to
  // 0.
  if (auto* t = self->txtRewardValue.get()) Forget(TGlobal::RunNumberCount(t, amount.value_or(0), 0, 0.85f), "gift count");
  co_await DelaySeconds(2.0);
  if (container)
    if (auto* group = container->GetComponent<CanvasGroup>()) Tween::Field(group, &CanvasGroup::alpha, 0.f, 0.2f);
  if (GameObject* icon = self->icRw.get()) {
    Sequence::Create(Ref<Object>(icon))
        .Append(Tweens::Scale(icon->transform(), 1.1f, 0.2f).SetEase(Ease::OutBack))
        .Append(Tweens::Scale(icon->transform(), 1.f, 0.2f).SetEase(Ease::InBack));
  }
  // The gift is the mission of the card that opened the panel; if that card is gone or has no
  // mission, the first of the list stands in. The shared_ptr keeps the mission alive even if the
  // list is rebuilt.
  DailyMissionCard* card = self->secretCard.get();
  std::shared_ptr<Mission> gift = card ? card->mission : nullptr;
  if (!gift)
    if (auto* api = DailyMissionApi::instance.get(); api && !api->m_missions.empty()) gift = api->m_missions.front();
  bool paid = false;
  {
    Prefs::Batch batch;
    bool claimed = gift && gift->SetClaimed();
    // The claim stands even when the amount is not payable; only the payment and the offer to
    // double it are dropped. A failed SetClaimed pays nothing either.
    if (claimed && amount) {
      Currency::AddAndRunCurrency(*amount, self->type, 0.75f);
      paid = true;
    }
    batch.Commit();
  }
  if (!amount)
    Log::Warning("Daily missions: the secret gift's rewardValue \"" + text + "\" is not a whole amount above 0; nothing is paid");
  // Lets the controller redraw its cards now that the gift's stored state may have changed.
  if (auto* api = DailyMissionApi::instance.get(); api && api->onUpdateUI) api->onUpdateUI();
  // Doubling is offered only for a gift that paid.
  if (paid) Show(self->btnX2, true);
  co_await DelaySeconds(2.0);
  // Appears 2 s after the offer to double, and also when nothing was paid, so the player can still
  // leave the panel.
  Show(self->btnNoThank, true);
}

void SecretRewardPanel::X2Click() {
  // paidX2_ is tested here and again in the callback, because several videos can be started before
  // the first one pays.
  if (paidX2_) return;
  auto* ads = IronSourceController::instances.get();
  if (!ads) return;
  Ref<SecretRewardPanel> self(this);
  ads->ShowReward(
      "",
      [self] {
        // One doubling per gift, whatever number of videos pay.
        if (!self || self->paidX2_) return;
        const ListMissionByDay* record = TodayRecord();
        std::string text = record ? record->rewardValue : "";
        std::optional<int> amount = GiftAmount(text);
        if (!amount) {
          Log::Warning("Daily missions: the secret gift's rewardValue \"" + text + "\" cannot be doubled; nothing is paid");
          return;
        }
        self->paidX2_ = true;
        // Pays the gift's amount a second time: a gift of 50 brings 50 in the reveal and 50 here,
        // 100 in all, and the label reads "+50".
        Currency::AddAndRunCurrency(*amount, self->type, 0.75f);
        bool cash = self->type == "SOFT";
        Show(self->cashm, cash);
        Show(self->gemm, !cash);
        if (auto* t = self->txtX2RewardValue.get()) t->text = "+" + std::to_string(*amount);
        Show(self->btnX2, false);
        Show(self->rewardX2Panel, true);
      },
      nullptr, Ref<Object>(this));
}

void SecretRewardPanel::NoThankClick() {
  gameObject()->SetActive(false);
  // The check waits until the panel is closed, so the notice does not open during the reveal.
  if (auto* ctl = DailyMissionController::instance.get(); ctl && ctl->IsAllRewarded()) ctl->ShowNewMissionNotice();
}

// ---- NewMissionNotice, DmTimeCount ----------------------------------------------------------

void NewMissionNotice::Close() {
  gameObject()->SetActive(false);
  if (auto* ctl = DailyMissionController::instance.get()) Show(ctl->btnClose, true);
}

// Rounds down to whole seconds and treats negative time as zero: 3725.9 gives "01h 02m 05s". The
// casts to int match the %d fields, as the arithmetic is done in 64 bits.
std::string DmTimeCount::Format(double seconds) {
  int64_t s = seconds > 0 ? static_cast<int64_t>(std::floor(seconds)) : 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02dh %02dm %02ds", static_cast<int>(s / 3600 % 24), static_cast<int>(s / 60 % 60),
                static_cast<int>(s % 60));
  return buf;
}

void DmTimeCount::Update() {
  auto* ctl = gameObject()->GetComponentInParent<DailyMissionController>();
  if (!ctl) ctl = DailyMissionController::instance.get();
  // Once the time has run out the label keeps its last text, until the controller has a new
  // countdown.
  if (!ctl || ctl->currentRmTime <= 0) return;
  if (auto* t = txtTimeCount.get()) t->text = Format(ctl->currentRmTime);
}

// ---- DailyMissionController -----------------------------------------------------------------

void DailyMissionController::Awake() {
  // A second tap on the map's button must not stack a second popup that nothing drives.
  if (instance && instance.get() != this) {
    // OnEnable, OnDisable, Start and OnDestroy compare themselves with instance for this
    // duplicate's sake, so that it neither registers nor clears anything on its way out.
    Destroy(gameObject());
    return;
  }
  instance = this;
  // These hooks are static and can outlast the popup, so they go through instance instead of
  // capturing this. A false from popupReload tells the caller that no popup is open.
  DailyMissionApi::popupReload = [] {
    DailyMissionController* ctl = instance.get();
    if (!ctl) return false;
    ctl->ReloadNewDay();
    return true;
  };
  DailyMissionApi::showNewMissionsNotice = [] {
    if (DailyMissionController* ctl = instance.get()) ctl->ShowNewMissionNotice();
  };
  StartupHooks::closeDailyMissions = [] {
    if (DailyMissionController* ctl = instance.get()) Destroy(ctl->gameObject());
  };
}

void DailyMissionController::OnDestroy() {
  // Only the popup that owns instance clears the hooks; a rejected duplicate would otherwise cut
  // off the live one.
  if (instance.get() == this) {
    instance.reset();
    DailyMissionApi::popupReload = {};
    DailyMissionApi::showNewMissionsNotice = {};
    StartupHooks::closeDailyMissions = {};
  }
  DynamicLoading::OnDestroy();
}

void DailyMissionController::OnEnable() {
  if (instance.get() != this) return;
  if (auto* api = DailyMissionApi::instance.get()) {
    Ref<DailyMissionController> self(this);
    api->onUpdateUI = [self] {
      if (self) self->UpdateUI();
    };
  }
  PlaySfx(Configs::str_sfx_popup_open);
  // Has to come before the first Update, which takes a countdown at or below 0 as the end of the
  // day and asks for a reload.
  ComputeCountdown();
}

void DailyMissionController::OnDisable() {
  if (auto* api = DailyMissionApi::instance.get(); api && instance.get() == this) api->onUpdateUI = {};
  // A reload that does not reach its last line would otherwise leave the flag set, and
  // ReloadNewDay would refuse from then on.
  reloading_ = false;
}

void DailyMissionController::Start() {
  if (instance.get() != this) return;
  LogEvent::dailytask_popup_open();
  if (Image* bg = background.get()) FadeGraphic(bg, 0.7f, 0.25f);
  if (RectTransform* v = views.get())
    MoveAnchored(v, 1, -19, 0.55f).SetEase(Ease::OutBack).OnComplete([] {
      if (hideMissionRedot) hideMissionRedot();
    });
  if (GameObject* f = topFlower.get()) Tweens::Scale(f->transform(), 1.f, 0.55f).SetEase(Ease::OutBack);
  if (GameObject* f = bottomFlower.get()) Tweens::Scale(f->transform(), 1.f, 0.75f).SetEase(Ease::OutBack);
  auto* api = DailyMissionApi::instance.get();
  // Without an api the default ActiveMission is used. Its dayStatus must be negative, because the
  // return just below is what keeps a null api from being used further down.
  activeMission = api ? api->activeMission : ActiveMission{};
  if (activeMission.dayStatus < 0) {
    ShowUnavailable();
    return;
  }
  // InitData and Reload keep the same limit: fewer than two missions counts as having no list.
  if (api->m_missions.size() < 2) {
    ShowUnavailable();
    Show(availableContent, false);
    return;
  }
  // Goes before ShowAvailable, so that the cards are filled before they fade in and the missions'
  // status is refreshed before IsAllRewarded reads it.
  InitData();
  StartRoutine(ShowAvailable(Ref<DailyMissionController>(this)), "daily missions open");
}

void DailyMissionController::ShowUnavailable() {
  Show(loading, false);
  Show(unavailableContent, true);
}

Task<void> DailyMissionController::ShowAvailable(Ref<DailyMissionController> self) {
  Show(self->loading, false);
  Show(self->availableContent, true);
  if (CanvasGroup* g = self->availableGroup.get()) kit::FadeGroup(g, 1.f, 0.35f);
  if (self->IsAllRewarded()) self->ShowNewMissionNotice();
  // Nothing follows this wait; the co_await is what makes the function a coroutine.
  co_await NextFrame();
}

void DailyMissionController::Update() {
  auto* api = DailyMissionApi::instance.get();
  if (!api || api->activeMission.dayStatus < 0) return;
  if (currentRmTime > 0) {
    currentRmTime -= GetTime().deltaTime;
  } else if (!startCheck) {
    // The countdown stays at or below 0 after it runs out, so without this flag another reload
    // would start as soon as one ended.
    startCheck = true;
    ReloadNewDay();
  }
}

void DailyMissionController::ComputeCountdown() {
  auto* api = DailyMissionApi::instance.get();
  currentRmTime = api ? api->SecondsToNextDay() : 0;
}

void DailyMissionController::OnApplicationPause(bool pause) {
  // Frames do not measure the time spent paused, so the countdown is taken afresh on return
  // instead of going on from the old value.
  if (!pause) ComputeCountdown();
}

void DailyMissionController::InitData() {
  auto* api = DailyMissionApi::instance.get();
  if (!api || api->m_missions.size() < 2) {
    ShowUnavailable();
    Show(availableContent, false);
    return;
  }
  // Drops only the references; the card objects stay under msContent for reuse.
  dailyMissionCards.clear();
  GameObject* content = msContent.get();
  for (const auto& m : api->m_missions) {
    // The secret mission has one fixed card of its own and does not take a place among the cards
    // in msContent.
    if (m->typeMission == TypeMission::Secret) {
      if (DailyMissionCard* s = secretCard.get()) {
        s->InitData(m);
        dailyMissionCards.emplace_back(s);
      }
      continue;
    }
    if (!content) continue;
    DailyMissionCard* card = nullptr;
    for (size_t i = 0; i < content->childCount() && !card; ++i) {
      GameObject* child = content->child(i);
      // Inactive means free. Reload hides the old cards first, and each card taken here is
      // activated before the next mission is handled, so no child is given out twice. A child
      // about to be destroyed is passed over, as it would vanish with its mission.
      if (!child->activeSelf() && !child->destroyPending()) card = child->GetComponent<DailyMissionCard>();
    }
    if (!card) {
      GameObject* made = Scenes().Instantiate(cardAsset, content);
      card = made ? made->GetComponent<DailyMissionCard>() : nullptr;
    }
    if (!card) continue;
    card->InitData(m);
    dailyMissionCards.emplace_back(card);
    // Comes after InitData, so the card appears with its mission already drawn.
    card->gameObject()->SetActive(true);
  }
}

void DailyMissionController::UpdateUI() {
  // A card destroyed since InitData reads as null through its Ref and is skipped.
  for (auto& card : dailyMissionCards)
    if (DailyMissionCard* c = card.get()) c->UpdateUI();
}

void DailyMissionController::ShowSecretRewardPanel(DailyMissionCard* c) {
  SecretRewardPanel* panel = secretRewardPanel.get();
  if (!panel) return;
  // Reveal takes the mission to claim from this card, so it is handed over before the panel can be
  // tapped.
  panel->secretCard = c;
  panel->gameObject()->SetActive(true);
}

// Inside this class the member NewMissionNotice hides the type of the same name, which is why the
// type is written with a leading ::.
void DailyMissionController::ShowNewMissionNotice() {
  ::NewMissionNotice* notice = NewMissionNotice.get();
  if (!notice) return;
  notice->gameObject()->SetActive(true);
  if (CanvasGroup* g = notice->group.get()) kit::FadeGroup(g, 1.f, 0.35f);
  // The notice has its own button; the popup's close comes back with it.
  Show(btnClose, false);
}

bool DailyMissionController::IsAllRewarded() const {
  auto* api = DailyMissionApi::instance.get();
  // The empty list is ruled out first, because all_of is true for an empty range and would report
  // a finished day with nothing in it.
  if (!api || api->activeMission.currentUnixTime <= 0 || api->m_missions.empty()) return false;
  return std::all_of(api->m_missions.begin(), api->m_missions.end(),
                     [](const auto& m) { return m->missionCardStatus == MissionCardStatus::Rewarded; });
}

void DailyMissionController::ReloadInternet() { ReloadNewDay(); }

void DailyMissionController::ReloadNewDay() {
  // The countdown, popupReload and ReloadInternet can all ask for a reload; the flag lets one run
  // at a time.
  if (reloading_ || !isActiveAndEnabled()) return;
  reloading_ = true;
  StartRoutine(Reload(Ref<DailyMissionController>(this)), "daily missions reload");
}

Task<void> DailyMissionController::Reload(Ref<DailyMissionController> self) {
  Show(self->unavailableContent, false);
  Show(self->availableContent, false);
  Show(self->loading, true);
  // Today's list stays as it is until the rebuild replaces it: advances meanwhile still count.
  auto* api = DailyMissionApi::instance.get();
  // Noted before the check starts, because the old day's list is still in place and looks valid.
  // Only a higher count proves a new answer: with 4 here, at least 5 is needed after the wait.
  int checksBefore = api ? api->dayCheckCount : 0;
  // The check is not awaited. The wait below has a fixed length, so a slow answer cannot hold the
  // loading view open.
  if (api) Forget(api->CheckAvaitableMission(), "CheckAvaitableMission");
  co_await DelaySeconds(kReloadSeconds);
  Show(self->loading, false);
  // Looked up again, since the service may have gone during the wait.
  api = DailyMissionApi::instance.get();
  bool answered = api && api->dayCheckCount > checksBefore && api->activeMission.dayStatus >= 0 &&
                  api->activeMission.currentUnixTime > 0 && api->m_missions.size() >= 2;
  if (!answered) {
    Show(self->unavailableContent, true);
    Show(self->availableContent, false);
  } else {
    Show(self->availableContent, true);
    if (CanvasGroup* g = self->availableGroup.get()) kit::FadeGroup(g, 1.f, 0.35f);
    // Hiding the old cards is what frees them for InitData, which looks for inactive children.
    if (GameObject* content = self->msContent.get())
      for (size_t i = 0; i < content->childCount(); ++i) content->child(i)->SetActive(false);
    if (::NewMissionNotice* notice = self->NewMissionNotice.get(); notice && notice->gameObject()->activeSelf()) {
      Ref<GameObject> go(notice->gameObject());
      if (CanvasGroup* g = notice->group.get())
        Tween::Field(g, &CanvasGroup::alpha, 0.f, 0.35f).OnComplete([go] {
          if (go) go->SetActive(false);
        });
      // ShowNewMissionNotice hid this button, and the fade does not go through the notice's own
      // Close, so it is brought back here.
      Show(self->btnClose, true);
    }
    self->activeMission = api->activeMission;
    self->InitData();
    // Follows the new day's answer and refills the countdown that Update runs down.
    self->ComputeCountdown();
  }
  // Both outcomes end here, so a failed reload can be asked for again.
  self->reloading_ = false;
}

void DailyMissionController::Close() {
  // A second tap during the animation would otherwise queue another sequence and run the closing
  // hooks twice.
  if (closing_) return;
  closing_ = true;
  Ref<DailyMissionController> self(this);
  Sequence seq = Sequence::Create(Ref<Object>(this));
  if (RectTransform* v = views.get()) seq.Append(MoveAnchored(v, 1, 1400, 0.5f).SetEase(Ease::InBack));
  if (Image* bg = background.get()) seq.Append(FadeGraphic(bg, 0.f, 0.25f));
  // The popup is destroyed only after the slide and the fade, which run one after the other: 0.5 s
  // and 0.25 s, 0.75 s together. If views or background is missing its step is left out, and the
  // callback still closes the popup.
  seq.AppendCallback([self] {
    if (!self) return;
    Destroy(self->gameObject());
    if (HeaderHooks::bottomBarGoToMap) HeaderHooks::bottomBarGoToMap();
    if (checkMissionRedot) checkMissionRedot();
  });
}
