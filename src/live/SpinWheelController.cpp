/*
 * Runs the daily spin popup from opening to closing, along with the segment labels, reward panel,
 * confetti and HUD button it works with. Start launches Open, which settles on usable wheel data,
 * lays out the labels and picks the button to offer. That button's handler leads to Spin, which
 * draws the segment and stores the reward before SpinRoutine turns the wheel towards a result
 * already decided. OnFinishReward then readies the next video spin or shows that none are left,
 * and Back slides the popup out and destroys its canvas. The flags spinning and closing_ turn away
 * taps that come at the wrong moment, while btnMainSpin holds the button currently on offer.
 */
#include "live/SpinWheelController.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "core/Configs.h"
#include "core/CoreHooks.h"
#include "core/Currency.h"
#include "core/CurrencyVFXController.h"
#include "core/DatetimeController.h"
#include "core/LogEvent.h"
#include "core/Look.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/prefs/Prefs.h"
#include "engine/task/Task.h"
#include "engine/util/Random.h"
#include "live/LiveUi.h"
#include "services/IronSourceController.h"

using namespace engine;
using namespace engine::ui;

using kit::FadeGroup;
using kit::MoveAnchored;
using look::PlaySfx;
using kit::SetInteractable;
using kit::Show;

// ---- segments, reward panel, confetti, HUD button -------------------------------------------

void DailySpinElement::InitData(const DailySpinRewardData& data, int index) {
  dailySpinReward = data;
  // Only the exact text "SOFT" selects the cash icon; every other reward_type, an empty one
  // included, shows the gem.
  bool soft = data.reward_type == "SOFT";
  Show(cash, soft);
  Show(gem, !soft);
  if (auto* t = txtValue.get()) {
    t->text = std::to_string(data.value);
    t->color = index % 2 == 1 ? kOddColor : kEvenColor;
  }
}

void DailySpinRewardPanel::Show(const DailySpinRewardData& data) {
  bool soft = data.reward_type == "SOFT";
  // Inside this class plain Show finds the member function first, so the helper needs its kit::
  // prefix.
  kit::Show(cash, soft);
  kit::Show(gem, !soft);
  if (auto* t = txtReward.get()) t->text = "+" + std::to_string(data.value);
  gameObject()->SetActive(true);
  if (GameObject* card = gameObject()->Find("card")) {
    // The card restarts from 0.3 each time, so a second reward pops in like the first; OutBack
    // overshoots full size before settling on it.
    card->transform().SetLocalScale({0.3f, 0.3f});
    Tweens::Scale(card->transform(), 1.f, 0.35f).SetEase(Ease::OutBack);
  }
}

void ConfettiBurst::Play() {
  GameObject* go = gameObject();
  go->SetActive(true);
  Tweens::Kill(this);
  for (size_t i = 0; i < go->childCount(); ++i) {
    GameObject* piece = go->child(i);
    auto* rt = piece->GetComponent<RectTransform>();
    auto* img = piece->GetComponent<Image>();
    if (!rt || !img) continue;
    // The flight is owned by rt and the fade by img, so a replay has to kill by those owners too.
    // Otherwise tweens left from an earlier burst would keep writing the same position and alpha.
    Tweens::Kill(rt);
    Tweens::Kill(img);
    Tweens::Kill(piece);
    rt->anchoredPosition = {0, 0};
    img->color.a = 1;
    // With peak (200, 100) the piece ends at x 240 and y between -600 and -320. Over the full
    // ranges the end height lies between -640 and -100, so each piece finishes below its starting
    // point.
    Vec2 peak{Random::Range(-340.f, 340.f), Random::Range(60.f, 320.f)};
    Vec2 fall{peak.x * 1.2f, peak.y - Random::Range(420.f, 700.f)};
    Sequence::Create(Ref<Object>(rt))
        .Append(Tween::To<Vec2>(Ref<Object>(rt), [rt] { return rt->anchoredPosition; },
                                [rt](Vec2 p) { rt->anchoredPosition = p; }, peak, kSeconds * 0.35f)
                    .SetEase(Ease::OutQuad))
        .Append(Tween::To<Vec2>(Ref<Object>(rt), [rt] { return rt->anchoredPosition; },
                                [rt](Vec2 p) { rt->anchoredPosition = p; }, fall, kSeconds * 0.65f)
                    .SetEase(Ease::InQuad));
    Tweens::Rotate(piece->transform(), Random::Range(-720.f, 720.f), kSeconds);
    // The fade waits 0.7 s and lasts 0.7 s, so a piece turns fully transparent just as its 0.49 s
    // rise and 0.91 s fall end.
    Tween::To<float>(Ref<Object>(img), [img] { return img->color.a; }, [img](float a) { img->color.a = a; }, 0.f,
                     kSeconds * 0.5f)
        .SetDelay(kSeconds * 0.5f);
  }
}

void ButtonShowDailySpin::Awake() { instance = this; }

void ButtonShowDailySpin::Start() {
  // The comparison is against SaveLevel + 1: with an unlock level of 5, a SaveLevel of 4 already
  // opens the button.
  if (Configs::SaveLevel + 1 >= Configs::levelUnlockDailySpin) {
    CheckStatus();
    return;
  }
  if (auto* b = GetComponent<Button>()) b->interactable = false;
  // Greyed under its lock.
  if (auto* img = GetComponent<Image>()) img->color = Color::Rgba8(185, 180, 185);
  Show(iconlLock, true);
  Show(reddot, false);
}

// Removes the lock without checking the level, so it is meant for a button that is already
// unlocked. It leaves the grey tint and the interactable flag set by Start as they are.
void ButtonShowDailySpin::CheckStatus() {
  Show(iconlLock, false);
  Show(reddot, DatetimeController::IsSpineAvalable());
}

ButtonShowDailySpin* ButtonShowDailySpin::Attach(GameObject* button) {
  RectTransform* lock = kit::Box(button, "iconlLock", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -6}, {70, 70});
  look::Picture(lock, "Icons/lock");
  RectTransform* dot = kit::Box(button, "reddot", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-16, -16}, {36, 36});
  look::Picture(dot, "Icons/red_dot");
  // Both marks begin hidden and Start decides which one appears. Start needs the two references
  // assigned below, while Awake reads neither, so they can be set after AddComponent.
  lock->gameObject()->SetActive(false);
  dot->gameObject()->SetActive(false);
  auto* c = button->AddComponent<ButtonShowDailySpin>();
  c->iconlLock = lock->gameObject();
  c->reddot = dot->gameObject();
  return c;
}

// ---- SpinWheelController: data and pick -----------------------------------------------------

int SpinWheelController::numOfAdToSpin() { return SavedInt::Read(kNumOfAdToSpinKey, 5); }
void SpinWheelController::SetNumOfAdToSpin(int value) { Prefs::Get().SetInt(kNumOfAdToSpinKey, value); }

int SpinWheelController::GetItemNumber(const std::vector<DailySpinRewardData>& items) {
  // Summed in 64 bits, since several large ratios could overflow an int.
  int64_t total = 0;
  for (const auto& item : items) total += std::max(item.ratio, 0);
  // Nothing to draw from: the first segment, without a draw.
  if (items.empty() || total <= 0) return 0;
  // The upper bound is exclusive, so r runs from 0 to total - 1.
  int r = Random::Range(0, static_cast<int>(std::min<int64_t>(total, INT_MAX)));
  int64_t running = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    running += std::max(items[i].ratio, 0);
    // With ratios 10, 30 and 60, r = 9 picks segment 0, r = 10 picks segment 1 and r = 40 picks
    // segment 2. The comparison must stay strict: with >=, a leading segment of ratio 0 would win
    // on r = 0.
    if (running > r) return static_cast<int>(i);
  }
  return 0;
}

float SpinWheelController::AnglePerItem(size_t segments) {
  // Integer division: 8 segments give 45 degrees and 7 give 51. Label layout and stopping angle
  // both use this value, so they agree even when 360 does not divide evenly.
  return segments == 0 ? 0.f : static_cast<float>(360 / static_cast<int>(segments));
}

std::optional<AllDailySpinData> SpinWheelController::ParseWheel(const std::string& text, std::string_view source,
                                                                size_t labels, std::string* why) {
  auto data = json::FromText<AllDailySpinData>(text, source);
  if (!data) {
    *why = "is not a JSON object";
    return std::nullopt;
  }
  auto& segments = data->dailySpinRewardData;
  if (segments.empty()) {
    *why = "has no segments";
    return std::nullopt;
  }
  // Dropping a segment moves the later ones up, so indices used after parsing, itemNumber among
  // them, refer to this filtered list and not to positions in the source text.
  std::vector<DailySpinRewardData> usable;
  for (size_t i = 0; i < segments.size(); ++i) {
    const DailySpinRewardData& s = segments[i];
    std::string problem;
    if (s.value <= 0) problem = "value " + std::to_string(s.value) + " pays nothing";
    else if (s.value > kMaxSegmentValue) problem = "value " + std::to_string(s.value) + " is above " + std::to_string(kMaxSegmentValue);
    else if (s.ratio < 0) problem = "ratio " + std::to_string(s.ratio) + " is below 0";
    if (problem.empty()) usable.push_back(s);
    else Log::Warning(std::string(source) + ": dailySpinRewardData[" + std::to_string(i) + "]: " + problem + "; segment skipped");
  }
  segments = std::move(usable);
  // Segments of ratio 0 count as usable. If all the remaining ones weigh 0, the wheel still opens
  // and GetItemNumber returns the first.
  size_t n = segments.size();
  if (n == 0) {
    *why = "has no usable segment";
    return std::nullopt;
  }
  // Checked after filtering: ten entries with two unusable ones still fit a wheel of eight labels.
  if (n > labels) {
    *why = "has " + std::to_string(n) + " segments, more than the wheel's " + std::to_string(labels);
    return std::nullopt;
  }
  return data;
}

// ---- SpinWheelController: the popup ---------------------------------------------------------

void SpinWheelController::Awake() {
  if (instance && instance.get() != this) {
    // A second popup removes its whole canvas, not just this component, and leaves the first one
    // registered.
    Destroy(mainCanvas ? mainCanvas.get() : gameObject());
    return;
  }
  instance = this;
}

void SpinWheelController::OnDestroy() {
  // A reward already stored is shown even if its coin never landed.
  gain_.Land();
  // A rejected duplicate is destroyed as well, and must not clear the reference to the popup that
  // stays.
  if (instance.get() == this) instance.reset();
  DynamicLoading::OnDestroy();
}

void SpinWheelController::Start() {
  // A duplicate turned away in Awake must not log an opening or load data.
  if (instance.get() != this) return;
  spinning = false;
  rectTransform = GetComponent<RectTransform>();
  Forget(Open(Ref<SpinWheelController>(this)), "daily spin open");
}

// Static and holding a Ref, so that after the load it can tell whether the popup still exists.
Task<void> SpinWheelController::Open(Ref<SpinWheelController> self) {
  LogEvent::dailyspin_open_popup();
  const size_t labels = self->dailySpinElements.size();
  std::string why;
  std::optional<AllDailySpinData> data;
  if (!Configs::dailySpinData.empty()) {
    data = ParseWheel(Configs::dailySpinData, "daily_spin_wheel_data", labels, &why);
    if (!data) Log::Warning("Daily spin: daily_spin_wheel_data " + why + "; using the packed wheel");
  }
  if (!data) {
    std::optional<std::string> text;
    try {
      auto load = LoadJsonAsync(kPackedData);
      text = co_await std::move(load);
    } catch (const std::exception& e) {
      // A failed load only records its reason. text stays empty, so it ends in the same error and
      // close as a packed file that cannot be used.
      why = e.what();
    }
    // The popup may have been destroyed while the file loaded; nothing of self may be touched
    // before this check.
    if (!self) co_return;
    if (text) data = ParseWheel(*text, kPackedData, labels, &why);
    if (!data) {
      Log::Error(std::string("Daily spin: ") + kPackedData + " " + why + "; the wheel closes");
      self->Back();
      co_return;
    }
  }
  // Spin returns at once until this is set, so a tap during loading starts nothing.
  self->allDailySpinData = std::move(data);
  const auto& items = self->allDailySpinData->dailySpinRewardData;
  self->anglePerItem = AnglePerItem(items.size());
  for (size_t i = 0; i < labels; ++i) {
    DailySpinElement* e = self->dailySpinElements[i].get();
    if (!e) continue;
    // ParseWheel guarantees no more segments than labels, so each segment has a slot and the
    // surplus labels are hidden.
    bool used = i < items.size();
    e->gameObject()->SetActive(used);
    if (!used) continue;
    e->InitData(items[i], static_cast<int>(i));
    // Segment i sits anglePerItem x i degrees clockwise from the top, under the pointer once
    // the wheel has turned that far.
    if (auto* rt = e->GetComponent<RectTransform>()) {
      // The authored distance from the centre is kept and only the angle replaced. With 8
      // segments, label 2 sits at 90 degrees, which is (radius, 0), and is turned by -90 so its
      // top points outwards.
      float radius = rt->anchoredPosition.Length();
      float a = self->anglePerItem * static_cast<float>(i) * kDeg2Rad;
      rt->anchoredPosition = {radius * std::sin(a), radius * std::cos(a)};
      e->gameObject()->transform().SetLocalRotation(-self->anglePerItem * static_cast<float>(i));
    }
  }
  // Eight segments keep the picture already on the wheel; other counts load the sprite named after
  // their number.
  if (Image* wheel = self->wheelImage.get(); wheel && items.size() != 8)
    kit::SetSpriteFrom(wheel, std::string(look::kSprites) + "Spin/wheel_" + std::to_string(items.size()) + ".png");

  // An unused free spin takes precedence over video spins. Reopening the popup before using it
  // sets the allowance again and does not add to it. With neither kind left, btnMainSpin stays
  // unset and only the text shows.
  if (DatetimeController::IsSpineAvalable()) {
    self->btnMainSpin = self->btnSpin;
    // Each day's free spin comes with a fresh allowance of video spins.
    SetNumOfAdToSpin(Configs::numOfAdToSpin);
  } else if (numOfAdToSpin() <= 0) {
    Show(self->txtOutSpin, true);
  } else {
    self->btnMainSpin = self->btnWatchAdToSpin;
  }

  if (CanvasGroup* g = self->bg.get()) FadeGroup(g, 1, 0.2f);
  if (CanvasGroup* g = self->wheelCanvasgroup.get()) FadeGroup(g, 1, 0.15f);
  if (RectTransform* rt = self->rectTransform)
    MoveAnchored(rt, 1, -137, 0.4f).SetEase(Ease::OutBack).OnComplete([] { PlaySfx(Configs::str_sfx_popup_open); });
  if (GameObject* t = self->title.get()) Tweens::Scale(t->transform(), 1.f, 0.4f).SetEase(Ease::OutBack).SetDelay(0.05f);
  if (numOfAdToSpin() > 0)
    if (GameObject* b = self->btnMainSpin.get()) {
      b->SetActive(true);
      Tweens::Scale(b->transform(), 1.f, 0.4f).SetEase(Ease::OutBack).SetDelay(0.25f);
    }
  if (GameObject* back = self->btnBack.get())
    if (auto* rt = back->GetComponent<RectTransform>()) MoveAnchored(rt, 0, -54, 0.4f).SetEase(Ease::OutBack);
}

void SpinWheelController::FreeSpineOfDay() {
  if (spinning || closing_) return;
  LogEvent::dailyspin_click_spin();
  Spin(true);
}

void SpinWheelController::WatchAdToSpin() {
  if (spinning || closing_) return;
  LogEvent::dailyspin_click_get_more_spin();
  auto* ads = IronSourceController::instances.get();
  if (!ads) return;
  // The video outlasts this call, so its callback holds a Ref and checks the popup's state again
  // when it runs.
  Ref<SpinWheelController> self(this);
  ads->ShowReward(
      "",
      [self] {
        // A video that pays while a spin runs, or with no spins left, grants nothing.
        if (!self || self->spinning || self->closing_ || numOfAdToSpin() <= 0) return;
        self->Spin(false);
      },
      nullptr, Ref<Object>(this));
}

void SpinWheelController::Spin(bool free) {
  if (spinning || !allDailySpinData || allDailySpinData->dailySpinRewardData.empty()) return;
  const auto& items = allDailySpinData->dailySpinRewardData;
  look::PlayTap();
  if (GameObject* b = btnMainSpin.get()) Tweens::Scale(b->transform(), 0.f, 0.25f);
  // Back does not look at spinning, so disabling its button is what keeps the player from closing
  // the popup mid-spin. OnFinishReward enables it again.
  SetInteractable(btnBack, false);
  itemNumber = GetItemNumber(items);
  // Upper bounds are exclusive here too: 5 to 9 full turns over 5 or 6 seconds.
  int turns = Random::Range(5, 10);
  int duration = Random::Range(5, 7);
  // For segment 3 of 8 with 6 turns the target is 135 + 2160 = 2295 degrees. Whole turns do not
  // change where the wheel stops, so the segment's own angle alone decides it.
  float target = anglePerItem * static_cast<float>(itemNumber) + static_cast<float>(turns) * 360.f;
  const DailySpinRewardData& segment = items[static_cast<size_t>(itemNumber)];
  int paid = 0;
  {
    // The spin's record and its reward are one write, now: the wheel pays only 6 to 7 s later.
    Prefs::Batch batch;
    if (free) Prefs::Get().SetString(kSpinDayKey, std::to_string(UnixDateTime::ToUnixTime(UnixDateTime::Today())));
    else SetNumOfAdToSpin(numOfAdToSpin() - 1);
    if (segment.value > 0) paid = Currency::StoreCurrency(segment.value, segment.reward_type);
    batch.Commit();
  }
  // What the balance took (less than the segment's value at the top of the range) is what counts up.
  gain_.Set(paid, segment.reward_type);
  // Set before the routine starts, so a second call to Spin is refused from here on.
  spinning = true;
  StartRoutine(SpinRoutine(Ref<SpinWheelController>(this), target, static_cast<float>(duration)), "daily spin");
}

Task<void> SpinWheelController::SpinRoutine(Ref<SpinWheelController> self, float target, float duration) {
  self->spinning = true;
  RectTransform* wheel = self->spinningWheelTransform.get();
  Transform* t = wheel ? &wheel->gameObject()->transform() : nullptr;
  // The wheel starts from where it stands within one turn, so every spin turns forwards.
  float start = t ? std::fmod(t->localRotation(), 360.f) : 0.f;
  // fmod keeps the sign of its input: a wheel at -90 becomes 270, the same position within one
  // positive turn.
  if (start < 0) start += 360.f;
  // target is at least 1800 and start below 360, so the wheel travels more than four turns
  // forwards. From 90 to 2295 it covers 2205 degrees.
  float travel = target - start;
  auto curve = [&self](float u) {
    // The third curve shapes the spin; with fewer than three, OutCubic takes its place.
    if (self->animationCurves.size() > 2) return self->animationCurves[2].Evaluate(u);
    return EaseValue(Ease::OutCubic, u);
  };
  for (double elapsed = 0; elapsed < duration; elapsed += GetTime().deltaTime) {
    if (t) t->SetLocalRotation(start + travel * curve(static_cast<float>(elapsed / duration)));
    co_await NextFrame();
  }
  // The loop ends on whichever frame passes the duration, without drawing the end of the curve, so
  // the final angle is set here.
  if (t) t->SetLocalRotation(start + travel * curve(1.f));
  if (GameObject* c = self->confetti.get())
    if (auto* burst = c->GetComponent<ConfettiBurst>()) burst->Play();
  co_await DelaySeconds(1.0);
  self->spinning = false;
  // Copied because the fly callback below runs after this coroutine may have finished.
  const DailySpinRewardData segment = self->allDailySpinData->dailySpinRewardData[static_cast<size_t>(self->itemNumber)];
  if (segment.value <= 0) {
    self->OnFinishReward();
    co_return;
  }
  Vec2 from = kit::WorldToWindow({0, 0});
  if (CurrencyVFXController* fx = self->currencyVFXController.get()) {
    if (auto* rt = fx->GetComponent<RectTransform>()) from = rt->ScreenCenter();
    Ref<SpinWheelController> ref = self;
    fx->CurrencyFly(segment.reward_type, from, [ref, segment] {
      if (!ref) return;
      // The gain lands before the panel opens. The branch without the effect keeps the same order,
      // so the reward appears either way.
      ref->gain_.Land();
      if (DailySpinRewardPanel* panel = ref->rewardPanel.get()) panel->Show(segment);
    });
  } else {
    self->gain_.Land();
    if (DailySpinRewardPanel* panel = self->rewardPanel.get()) panel->Show(segment);
  }
}

void SpinWheelController::OnFinishReward() {
  if (DailySpinRewardPanel* panel = rewardPanel.get()) panel->gameObject()->SetActive(false);
  SetInteractable(btnBack, true);
  // Spin already took the video spin off the count, so after the last one this reads 0 and both
  // buttons give way to the text.
  if (numOfAdToSpin() <= 0) {
    Show(btnSpin, false);
    Show(btnWatchAdToSpin, false);
    Show(txtOutSpin, true);
    return;
  }
  // True after the free spin: its button is swapped for the video one. After a video spin the same
  // button only has to grow back from the zero scale Spin gave it.
  if (btnMainSpin != btnWatchAdToSpin) {
    Show(btnMainSpin, false);
    btnMainSpin = btnWatchAdToSpin;
    Show(btnMainSpin, true);
  }
  if (GameObject* b = btnMainSpin.get()) Tweens::Scale(b->transform(), 1.f, 0.25f).SetEase(Ease::OutBack);
}

void SpinWheelController::Back() {
  if (closing_) return;
  // Not reset anywhere here: once closing begins, further calls to Back and taps on either spin
  // button do nothing.
  closing_ = true;
  look::PlayTap();
  if (GameObject* t = title.get()) Tweens::Scale(t->transform(), 0.f, 0.25f).SetEase(Ease::InBack);
  // Refreshes the red dot on the map, since the free spin may have been used while the popup was
  // open.
  if (ButtonShowDailySpin* b = ButtonShowDailySpin::instance.get()) b->CheckStatus();
  if (rectTransform) MoveAnchored(rectTransform, 1, -960, 0.35f).SetEase(Ease::InBack);
  if (CanvasGroup* g = bg.get()) FadeGroup(g, 0, 0.25f).SetDelay(0.1f);
  Ref<GameObject> canvas = mainCanvas ? mainCanvas : Ref<GameObject>(gameObject());
  // Captures the canvas as a Ref, so the callback does nothing if the canvas has already gone.
  auto close = [canvas] {
    if (GameObject* c = canvas.get()) Destroy(c);
  };
  RectTransform* back = btnBack ? btnBack->GetComponent<RectTransform>() : nullptr;
  // The back button's slide doubles as the closing timer; without the button, a delayed call of
  // the same 0.35 s destroys the canvas. The background fade, 0.1 s delay plus 0.25 s, ends at
  // that moment too.
  if (back) MoveAnchored(back, 0, -277, 0.35f).SetEase(Ease::InBack).OnComplete(close);
  else Tween::DelayedCall(0.35f, close, Ref<Object>(this));
}
