/*
 * Build assembles a fighter's hidden name box, winner sign and score box under one root, and
 * Follow keeps that root on the model, so the boxes move and scale with the figure. The name box's
 * fade and the score box's slide are each held in a field, so a later call replaces the running
 * tween instead of competing with it. RunScore counts the shown number towards its target while
 * hearts stream, and GetScoreFromText reads the number back from that same text.
 */
#include "battle/UiUserModelInfo.h"

#include <algorithm>
#include <charconv>

#include "battle/UiParticleStream.h"
#include "core/Configs.h"
#include "core/Look.h"
#include "core/ResourceSpite.h"
#include "dressup/CenterAlignUIModel.h"
#include "dressup/RyFashionModelController.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/tween/Tween.h"

using namespace engine;
using namespace engine::ui;

namespace {
constexpr int kAvatarCount = 30;
constexpr int kNameFontSize = 24;
}  // namespace

namespace battle {
// The registry's sprite comes first; the pack is also used when the registry has no such avatar.
// There "7" loads avatar_7.png, "31" and "7a" log a warning and load avatar_1.png, and an empty
// number loads avatar_1.png silently.
void SetAvatar(Image* image, const std::string& number) {
  if (!image) return;
  if (ResourceSpite::instances) {
    if (render::SpritePtr s = DynamicLoading::GetResourceSprite("avatar_" + number)) {
      image->sprite = s;
      image->SetEnabled(true);
      return;
    }
  }
  // No registry on this scene: the pack's own picture, for a number that names one.
  int n = 0;
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
  // Parsing stops at the first non-digit without an error, so the end pointer has to be checked as
  // well.
  if (ec != std::errc() || end != number.data() + number.size() || n < 1 || n > kAvatarCount) {
    if (!number.empty()) Log::Warning("Avatar \"" + number + "\" is not an avatar number; showing avatar 1");
    n = 1;
  }
  kit::SetSpriteFrom(image, std::string(look::kSprites) + "Avatars/avatar_" + std::to_string(n) + ".png");
}
}  // namespace battle

// ---- the boxes --------------------------------------------------------------------------------

void UiUserModelInfo::Follow() {
  RyFashionModelController* m = model.get();
  auto* rt = GetComponent<RectTransform>();
  RectTransform* parent = rt ? rt->parentRect() : nullptr;
  if (!m || !parent) return;
  // Across: the figure's centre, where its shadow lies; up and down: the model's origin.
  Vec2 at = m->transform().position();
  if (m->shadow && m->shadow->shadow) at.x = m->shadow->shadow->transform().position().x;
  Vec2 local;
  // When the point can't be converted, the box keeps its last place.
  if (!parent->ScreenToLocal(kit::WorldToWindow(at), &local)) return;
  Rect r = parent->rect();
  // The anchored position counts from the anchor, so the anchor's own place in the parent is taken
  // off. In a parent with x -500 and width 1000, a centre anchor lies at 0 and changes nothing; a
  // left anchor lies at -500, and local 100 becomes 600.
  rt->anchoredPosition = local - Vec2{r.x + r.w * rt->anchorMin.x, r.y + r.h * rt->anchorMin.y};
  // The boxes grow and shrink with their model (the winner's, the loser's, the end scene's).
  float scale = m->transform().localScale().x;
  transform().SetLocalScale({scale, scale});
}

// Both strings are taken by value, so the coroutine owns them across its wait. The task ends with
// the fade, or at once when the box or its CanvasGroup is absent.
Task<void> UiUserModelInfo::ShowInfo(std::string name, std::string avatarNumber) {
  Ref<UiUserModelInfo> self(this);
  GameObject* box = infoBox.get();
  if (!box) co_return;
  box->SetActive(true);
  look::SetName(txtName.get(), name, kNameFontSize);
  battle::SetAvatar(imgAvatar.get(), avatarNumber);
  auto* group = box->GetComponent<CanvasGroup>();
  if (!group) co_return;
  infoFade_.Kill();
  infoFade_ = Tween::Field(group, &CanvasGroup::alpha, 1.f, kBoxSeconds);
  // A copy is awaited because a later call may reassign infoFade_ during the wait.
  Tween fade = infoFade_;
  co_await fade;
}

// Only the alpha is brought back, from whatever it is now. The box is not activated and its name
// and avatar stay, so ShowInfo has to come first.
void UiUserModelInfo::ReShowInfoBox() {
  GameObject* box = infoBox.get();
  auto* group = box ? box->GetComponent<CanvasGroup>() : nullptr;
  if (!group) return;
  infoFade_.Kill();
  infoFade_ = Tween::Field(group, &CanvasGroup::alpha, 1.f, kBoxSeconds);
}

Task<void> UiUserModelInfo::ShowScoreBox() {
  RectTransform* box = scoreBox.get();
  if (!box) co_return;
  box->gameObject()->SetActive(true);
  // Killing a hide in progress makes its wait report false, which keeps HideScoreBox from
  // switching the box off after this call.
  scoreMove_.Kill();
  scoreMove_ = kit::MoveAnchored(box, 1, kScoreShownY, kBoxSeconds);
  Tween move = scoreMove_;
  co_await move;
}

Task<void> UiUserModelInfo::HideScoreBox() {
  Ref<RectTransform> box(scoreBox);
  if (!box) co_return;
  scoreMove_.Kill();
  scoreMove_ = kit::MoveAnchored(box.get(), 1, kScoreHiddenY, kBoxSeconds);
  Tween move = scoreMove_;
  bool completed = co_await move;
  // A later ShowScoreBox took the box over: it stays.
  if (completed && box) box->gameObject()->SetActive(false);
}

// A short pulse: the text reaches 1.35 in 50 ms, holds until 100 ms have passed, then takes
// another 100 ms back to 1.
Task<void> UiUserModelInfo::GetScoreAnim() {
  Ref<Text> text(txtScore);
  if (!text) co_return;
  Transform& tr = text->gameObject()->transform();
  Tweens::Kill(text->gameObject());
  Tween up = Tweens::Scale(tr, 1.35f, 0.05f);
  co_await Delay(100);
  // The text may have been destroyed during the delay, so it is tested again before use.
  if (!text) co_return;
  Tween back = Tweens::Scale(text->gameObject()->transform(), 1.f, 0.1f);
  co_await back;
}

// The work runs in a static coroutine that holds a Ref, so after each wait it can test whether the
// box still exists before touching a member.
Task<void> UiUserModelInfo::RunScore(int score, int start) {
  return RunScoreRun(Ref<UiUserModelInfo>(this), score, start);
}

Task<void> UiUserModelInfo::RunScoreRun(Ref<UiUserModelInfo> self, int score, int start) {
  if (!self) co_return;
  if (UiParticleStream* hearts = self->vfxHeartStream.get()) hearts->Play();
  look::PlaySfx(Configs::str_sfx_score_running);
  double began = GetTime().time;
  for (;;) {
    if (!self) co_return;
    // Progress comes from the clock, not from counted frames, and is clamped so a late frame can't
    // overshoot. From 20 to 50, the halfway point shows 35; fractions are cut off.
    float t = static_cast<float>((GetTime().time - began) / kRunSeconds);
    t = std::clamp(t, 0.f, 1.f);
    if (Text* txt = self->txtScore.get())
      txt->text = std::to_string(static_cast<int>(static_cast<float>(start) + static_cast<float>(score - start) * t));
    if (t >= 1) break;
    co_await NextFrame();
  }
  // Written again from the integer, since float arithmetic can miss large scores by rounding.
  if (Text* txt = self->txtScore.get()) txt->text = std::to_string(score);
  // The hearts keep rising through this hold, and the task finishes only after it.
  co_await Delay(kRunHoldMs);
  if (!self) co_return;
  if (UiParticleStream* hearts = self->vfxHeartStream.get()) hearts->Stop();
}

// The whole text must be one int: an empty, overflowing or partly numeric text is logged and gives
// 0, while an absent text object gives 0 silently. During RunScore this returns the passing value,
// so wait for the run to end to get the final score.
int UiUserModelInfo::GetScoreFromText() const {
  const Text* t = txtScore.get();
  if (!t) return 0;
  int value = 0;
  const std::string& s = t->text;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) {
    Log::Error("Battle: the score box shows \"" + s + "\", not a whole number; taken as 0");
    return 0;
  }
  return value;
}

void UiUserModelInfo::ShowWinner() {
  if (GameObject* w = winObject.get()) w->SetActive(true);
}

void UiUserModelInfo::HideWinner() {
  if (GameObject* w = winObject.get()) w->SetActive(false);
}

// The root has no size, so the offsets below are measured from the point Follow places. The model
// is not set here, and Follow does nothing until it is.
UiUserModelInfo* UiUserModelInfo::Build(GameObject* parent, const std::string& name) {
  RectTransform* root = kit::CenterBox(parent, name, {0, 0}, {0, 0});
  GameObject* r = root->gameObject();

  // The name box over the head: avatar on the left of a name pill.
  RectTransform* info = kit::CenterBox(r, "infoBox", {0, 400}, {236, 84});
  // Starting at zero lets the first ShowInfo fade in; without this group it would skip the fade.
  info->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
  look::Picture(kit::CenterBox(info->gameObject(), "bg", {20, 0}, {196, 62}), "Panels/name_box")->preserveAspect =
      false;
  look::Picture(kit::CenterBox(info->gameObject(), "avatarRing", {-76, 0}, {84, 84}), "Panels/card_avatar");
  Image* avatar = kit::AddImage(kit::CenterBox(info->gameObject(), "imgAvatar", {-76, 0}, {70, 70}));
  avatar->preserveAspect = true;
  // Disabled while it has no sprite, so no blank square shows in the ring.
  avatar->SetEnabled(false);
  Text* nameText = kit::AddText(kit::CenterBox(info->gameObject(), "txtName", {44, 0}, {136, 48}), "", kNameFontSize,
                                look::kInk, true);
  nameText->alignment = TextAnchor::MiddleCenter;
  info->gameObject()->SetActive(false);

  // The winner's crown and ribbon sit over the name box.
  RectTransform* win = kit::CenterBox(r, "winObject", {0, 494}, {230, 100});
  look::Picture(kit::CenterBox(win->gameObject(), "ribbon", {0, -16}, {230, 62}), "Ribbons/ribbon_gold_small")
      ->preserveAspect = false;
  look::Picture(kit::CenterBox(win->gameObject(), "crown", {0, 34}, {70, 70}), "Icons/crown");
  Text* winText = kit::AddText(kit::CenterBox(win->gameObject(), "txtWinner", {0, -12}, {180, 40}), "", 24,
                                  Color::White(), true);
  look::LanguageLabel::Attach(winText, "Game", "txt_winner", "Winner");
  win->gameObject()->SetActive(false);

  // The score box waits below the screen.
  RectTransform* score = kit::CenterBox(r, "scoreBox", {0, kScoreHiddenY}, {220, 90});
  look::Picture(kit::FullBox(score->gameObject(), "bg"), "Panels/score_box")->preserveAspect = false;
  look::Picture(kit::CenterBox(score->gameObject(), "heart", {-66, 2}, {58, 58}), "Icons/heart_pink");
  Text* scoreText = kit::AddText(kit::CenterBox(score->gameObject(), "txtScore", {24, 2}, {130, 64}), "0", 44,
                                    look::kInk, true);
  RectTransform* hearts = kit::CenterBox(score->gameObject(), "vfxHeartStream", {-66, 20}, {10, 10});
  auto* stream = hearts->gameObject()->AddComponent<UiParticleStream>();
  // If the stream plays before the heart has loaded, Spawn finds an empty list and keeps its
  // pictures disabled.
  kit::LoadSpriteInto(Ref<Object>(stream), std::string(look::kSprites) + "Icons/heart_pink.png",
                      [stream](render::SpritePtr s) { stream->sprites.push_back(std::move(s)); });
  score->gameObject()->SetActive(false);

  auto* box = r->AddComponent<UiUserModelInfo>();
  box->infoBox = info->gameObject();
  box->scoreBox = score;
  box->txtName = nameText;
  box->txtScore = scoreText;
  box->imgAvatar = avatar;
  box->vfxHeartStream = stream;
  box->winObject = win->gameObject();
  return box;
}
