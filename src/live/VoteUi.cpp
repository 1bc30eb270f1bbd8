/*
 * Shows on screen what VoteController decides: the road points, the vote buttons and result, the
 * flight of a reward, the finish panel and the tutorial. The controller waits for the road, result
 * and flight through finish callbacks or awaited tasks, so these also report back when a part of
 * the scene is absent. Buttons, labels and boxes are found by child index, which makes the order
 * of children part of the contract. The tutorial runs apart from the votes and ends by storing the
 * key that the controller looks for.
 */
#include "live/VoteUi.h"

#include "core/Configs.h"
#include "core/CoreHooks.h"
#include "core/Currency.h"
#include "core/HeaderUIManager.h"
#include "core/LogEvent.h"
#include "core/Look.h"
#include "core/SoundController.h"
#include "core/TGlobal.h"
#include "core/ZsButton.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/task/Task.h"
#include "live/LiveUi.h"
#include "live/VoteController.h"
#include "services/IronSourceController.h"
#include "startup/LoadingController.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The x scale of a UI object.
Tween ScaleX(GameObject* go, float to, float seconds) {
  // Writes x and reads y back on each step, so the height is left as it is. The lambdas hold a raw
  // pointer to the transform, which is why the tween is tied to the object by a Ref.
  Transform* t = &go->transform();
  return Tween::To<float>(Ref<Object>(go), [t] { return t->localScale().x; },
                          [t](float x) { t->SetLocalScale({x, t->localScale().y}); }, to, seconds);
}

void SetVoteButton(GameObject* go, bool on) {
  if (!go) return;
  // Clicks are switched before the animation, so a button that is still shrinking takes no vote.
  // The old tween is killed before the new one starts, or a hide and a show could pull at the same
  // scale.
  if (auto* b = go->GetComponent<Button>()) b->interactable = on;
  if (auto* z = go->GetComponent<ZsButton>()) z->SetEnabled(on);
  Tweens::Kill(go);
  if (on) Tweens::Scale(go->transform(), 1.f, 0.25f).SetEase(Ease::OutBack);
  else Tweens::Scale(go->transform(), 0.f, 0.2f).SetEase(Ease::InBack);
}

// The index just past the UTF-8 code point that starts at i.
size_t NextCodePoint(const std::string& s, size_t i) {
  // Bytes of the form 10xxxxxx continue a character and are skipped. For the two bytes C3 A9 at
  // index 0 the result is 2; it is at least i + 1, so a loop over it moves on.
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

}  // namespace

// ---- RoadPointElement ----------------------------------------------------------------------

void RoadPointElement::InitData(int reward, int rewardType, bool isShowRewardText) {
  rewardValue = reward;
  type = rewardType;
  if (Text* t = txtValueReward.get()) t->text = "+" + std::to_string(reward);
  ShowRewardText(isShowRewardText);
  kit::Show(icnGem, type != 0);
  kit::Show(icnCash, type == 0);
}

void RoadPointElement::ShowRewardText(bool on) {
  if (Text* t = txtValueReward.get()) t->gameObject()->SetActive(on);
}

// Fills the tick, then stretches the line to half; NextStep does the other half on the next vote.
// An end point or one without a line finishes after the tick, and a missing tick goes straight to
// the line.
void RoadPointElement::FinishPoint(std::function<void()> finish) {
  Ref<RoadPointElement> self(this);
  auto line = [self, finish] {
    if (!self) return;
    RectTransform* road = self->roadLine.get();
    if (self->isEnd || !road) {
      if (finish) finish();
      return;
    }
    ScaleX(road->gameObject(), 0.5f, kSeconds).OnComplete(finish);
  };
  Image* img = tick.get();
  if (!img) return line();
  Tween::Field(img, &Image::fillAmount, 1.f, kSeconds).OnComplete(line);
}

void RoadPointElement::NextStep(std::function<void()> finish) {
  RectTransform* road = roadLine.get();
  if (!road) {
    if (finish) finish();
    return;
  }
  ScaleX(road->gameObject(), 1.f, kSeconds).OnComplete(std::move(finish));
}

// ---- VoteUIAssistant -----------------------------------------------------------------------

void VoteUIAssistant::Awake() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
}

void VoteUIAssistant::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

GameObject* VoteUIAssistant::likeButton() const {
  GameObject* pack = btnPack.get();
  return pack && pack->childCount() > 0 ? pack->child(0) : nullptr;
}

GameObject* VoteUIAssistant::dislikeButton() const {
  GameObject* pack = btnPack.get();
  return pack && pack->childCount() > 1 ? pack->child(1) : nullptr;
}

Text* VoteUIAssistant::resultText() const {
  GameObject* pack = resultPack.get();
  return pack && pack->childCount() > 0 ? pack->child(0)->GetComponent<Text>() : nullptr;
}

void VoteUIAssistant::HideVoteButtons() {
  SetVoteButton(likeButton(), false);
  SetVoteButton(dislikeButton(), false);
}

// Changes only whether the buttons react, not their size, so they can be on view and idle while
// the first look loads.
void VoteUIAssistant::SetVoteButtonsInteractable(bool on) {
  for (GameObject* go : {likeButton(), dislikeButton()})
    if (auto* b = go ? go->GetComponent<Button>() : nullptr) b->interactable = on;
}

void VoteUIAssistant::ShowVoteButtons() {
  SetVoteButton(likeButton(), true);
  SetVoteButton(dislikeButton(), true);
}

Task<void> VoteUIAssistant::ShowResult(int likes) {
  Ref<VoteUIAssistant> self(this);
  co_await DelaySeconds(0.25);
  GameObject* pack = self ? self->resultPack.get() : nullptr;
  if (!pack) co_return;
  Ref<GameObject> packRef(pack);
  pack->SetActive(true);
  pack->transform().SetLocalScale({0, 1});
  if (render::ParticleEmitter* hearts = vfxHeartStream.get()) {
    hearts->Clear();
    hearts->Play();
  }
  co_await ScaleX(pack, 1.f, 0.25f);
  if (!self || !packRef) co_return;
  Ref<Text> text(resultText());
  auto show = [text](const std::string& n) {
    if (text) text->text = n + VoteController::kLikesSuffix;
  };
  co_await TGlobal::RunNumberCount(show, likes, 0, 0.5f);
  co_await DelaySeconds(2.0);
  if (!self || !packRef) co_return;
  co_await ScaleX(packRef.get(), 0.f, 0.25f);
  if (!self || !packRef) co_return;
  if (render::ParticleEmitter* hearts = vfxHeartStream.get()) hearts->Stop();
  packRef->SetActive(false);
  // Reset while hidden, so the next vote does not open on the old number.
  if (Text* t = resultText()) t->text = VoteController::LikesText(0);
}

// Calls finish on each path, since the road waits for it. The reward is paid on landing, or at
// once when the coin or its target is absent; a val of 0 or less pays nothing.
void VoteUIAssistant::VfxFlyToTopBar(Vec2 startWindow, int type, int val, std::function<void()> finish) {
  if (val <= 0) {
    Log::Warning("Voting: a road point pays " + std::to_string(val) + "; nothing is paid");
    if (finish) finish();
    return;
  }
  bool cash = type == 0;
  int currency = cash ? Currency::kCash : Currency::kGem;
  GameObject* fly = cash ? vfxCashFly.get() : vfxGemFly.get();
  HeaderUIManager* header = HeaderUIManager::instance.get();
  RectTransform* target = header ? (cash ? header->targetCashVfx.get() : header->targetGemVfx.get()) : nullptr;
  if (!fly || !target) {
    HeaderUIManager::AddAndRunCurrency(val, currency, 0);
    if (finish) finish();
    return;
  }
  Vec2 start = kit::WindowToWorld(startWindow);
  Vec2 end = kit::WindowToWorld(target->ScreenCenter());
  fly->transform().SetPosition(start);
  fly->SetActive(true);
  look::PlaySfx(Configs::str_sfx_money_fly);
  Ref<GameObject> flyRef(fly);
  Ref<RectTransform> targetRef(target);
  TGlobal::FlyToTarget(
      fly, start, end, kFlySeconds,
      [flyRef, targetRef, val, currency, finish] {
        if (HeaderUIManager* h = HeaderUIManager::instance.get()) h->PlayExVFX(targetRef.get());
        kit::Show(flyRef, false);
        HeaderUIManager::AddAndRunCurrency(val, currency, 0);
        if (finish) finish();
      },
      true, false, this);
}

// The dim fades in first and the box pops up after it; HideFinishPanel runs the same two steps in
// reverse and then switches the panel off.
void VoteUIAssistant::ShowFinishPanel() {
  GameObject* panel = pnFinish.get();
  if (!panel) return;
  panel->SetActive(true);
  GameObject* box = panel->childCount() > 0 ? panel->child(0) : nullptr;
  if (box) box->transform().SetLocalScale({0, 0});
  Ref<GameObject> boxRef(box);
  Image* img = panel->GetComponent<Image>();
  if (!img) return;
  img->color.a = 0;
  kit::FadeGraphic(img, 0.5f, 0.2f).OnComplete([boxRef] {
    if (boxRef) Tweens::Scale(boxRef->transform(), 1.f, 0.25f).SetEase(Ease::OutBack);
  });
}

void VoteUIAssistant::HideFinishPanel() {
  GameObject* panel = pnFinish.get();
  if (!panel || !panel->activeSelf()) return;
  Ref<GameObject> panelRef(panel);
  auto fade = [panelRef] {
    Image* img = panelRef ? panelRef->GetComponent<Image>() : nullptr;
    if (!img) return kit::Show(panelRef, false);
    kit::FadeGraphic(img, 0.f, 0.2f).OnComplete([panelRef] { kit::Show(panelRef, false); });
  };
  GameObject* box = panel->childCount() > 0 ? panel->child(0) : nullptr;
  if (!box) return fade();
  Tweens::Scale(box->transform(), 0.f, 0.25f).OnComplete(fade);
}

void VoteUIAssistant::BackToHome() {
  // The flag is not cleared here, so a second tap cannot log, show an ad or load the map again.
  if (isVoteClick) return;
  isVoteClick = true;
  LogEvent::ExitVote();
  look::PlayTap();
  // Captures nothing, as Leave is static: the call does not depend on this object still being
  // there when the splash calls back.
  auto leave = [] { Forget(Leave(), "voting back"); };
  if (LoadingController* content = LoadingController::instances.get()) content->ShowSplash(leave);
  else leave();
}

// Stops the music before the ad and loads the map after the ad has reported its end; without an ad
// controller it goes straight to the map.
Task<void> VoteUIAssistant::Leave() {
  if (SoundController* sound = SoundController::instance.get()) sound->StopBG();
  if (IronSourceController* ads = IronSourceController::instances.get()) {
    CompletionSource<> shown;
    ads->ShowAdsFull("", [shown]() mutable { shown.SetResult(); });
    co_await shown.Wait();
  }
  co_await Configs::LoadScene("Map");
}

// ---- VoteTutorial ---------------------------------------------------------------------------

void VoteTutorial::RunTutorial() {
  if (isActiveAndEnabled()) StartRoutine(Run(), "vote tutorial");
}

void VoteTutorial::FinishTutorial() {
  if (finishing_ || !isActiveAndEnabled()) return;
  finishing_ = true;
  StartRoutine(Finish(), "vote tutorial end");
}

Task<void> VoteTutorial::Run() {
  GameObject* dim = mask.get();
  GameObject* guide = assistant.get();
  // Needs the bubble as the guide's first child and the button as its second; with less, no
  // tutorial is shown.
  if (!dim || !guide || guide->childCount() < 2) co_return;
  GameObject* bubble = guide->child(0);
  GameObject* button = guide->child(1);
  co_await DelaySeconds(1.0);
  dim->SetActive(true);
  // The mask is a dimmer that fades in where a hole would open.
  if (auto* group = dim->GetComponent<CanvasGroup>()) {
    group->alpha = 0;
    co_await kit::FadeGroup(group, 1, 0.35f);
  }
  co_await DelaySeconds(0.4);
  guide->SetActive(true);
  kit::MoveAnchored(guide->GetComponent<RectTransform>(), 0, -200, 0.25f);
  co_await DelaySeconds(0.26);
  bubble->SetActive(true);
  bubble->transform().SetLocalScale({0, 0});
  co_await Tweens::Scale(bubble->transform(), 1.f, 0.25f);
  Text* text = txtDialogua.get();
  if (text) {
    text->gameObject()->SetActive(true);
    std::string line = TGlobal::GetLocalizedString(table, key);
    if (line.empty()) line = key;
    text->text.clear();
    typing_ = true;
    for (size_t i = 0; i < line.size();) {
      // Grows the text by whole characters; cutting at a byte could show half of a multi-byte one.
      i = NextCodePoint(line, i);
      text->text = line.substr(0, i);
      co_await DelaySeconds(kCharSeconds);
    }
    typing_ = false;
  }
  button->SetActive(true);
}

Task<void> VoteTutorial::Finish() {
  GameObject* dim = mask.get();
  GameObject* guide = assistant.get();
  if (guide && guide->childCount() >= 2) {
    guide->child(1)->SetActive(false);
    Tweens::Scale(guide->child(0)->transform(), 0.f, 0.25f);
    kit::MoveAnchored(guide->GetComponent<RectTransform>(), 0, -600, 0.25f);
  }
  if (dim)
    if (auto* group = dim->GetComponent<CanvasGroup>()) co_await kit::FadeGroup(group, 0, 0.35f);
  // Stored after the fade, so a visit left in the middle of the tutorial shows it again next time.
  Prefs::Get().SetInt(VoteController::kFinishVoteTutKey, 1);
  Destroy(gameObject());
}
