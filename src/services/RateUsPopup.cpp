/*
 * Runs a chain of panels on one dimmed backdrop: Build makes them switched off, Start fades the
 * backdrop in and pops the first, and the answer buttons hand the visible panel on to the next
 * through PassOn. Two flags guard the chain: passing_ is true while one panel gives way to
 * another, and closing_ is set by CloseAll and never cleared. Fade callbacks hold Refs and test
 * them, since the dialogue may be gone when a fade ends.
 */
#include "services/RateUsPopup.h"

#include "core/AddressablesManager.h"
#include "core/Configs.h"
#include "core/LogEvent.h"
#include "core/Look.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Ui.h"
#include "services/ReviewAssistant.h"
#include "services/ServiceHooks.h"

using namespace engine;
using namespace engine::ui;

namespace {
CanvasGroup* GroupOf(GameObject* go) { return go ? go->GetComponent<CanvasGroup>() : nullptr; }
}  // namespace

void RateUsPopup::Awake() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  // The store-page opener closes the dialogue through this hook; instance is read when the hook
  // runs, so once the dialogue is gone the call does nothing.
  ServiceHooks::closeRateUs = [] {
    if (instance) instance->CloseAll();
  };
}

void RateUsPopup::OnDestroy() {
  // A rejected second copy must leave the first one's instance and hook alone.
  if (instance.get() == this) {
    instance.reset();
    ServiceHooks::closeRateUs = {};
  }
}

void RateUsPopup::Start() {
  if (instance.get() != this) return;
  LogEvent::rate_show_do_you_like();
  CanvasGroup* group = bg.get();
  if (!group) return;
  group->alpha = 0;
  Ref<RateUsPopup> self(this);
  // CloseAll may start while the backdrop is still fading in; without the closing_ check the first
  // panel would pop on a dialogue that is going away.
  kit::FadeGroup(group, 1.f, kBgSeconds).OnComplete([self] {
    if (self && !self->closing_) self->Pop(self->puAssistant.get());
  });
}

void RateUsPopup::Pop(GameObject* panel) {
  if (!panel) return;
  panel->SetActive(true);
  // PassOn leaves a panel at alpha 0, so alpha is put back before the panel grows from scale 0.
  if (CanvasGroup* g = GroupOf(panel)) g->alpha = 1;
  panel->transform().SetLocalScale({0, 0});
  Tweens::Scale(panel->transform(), 1.f, kPanelSeconds).SetEase(Ease::OutBack);
}

void RateUsPopup::PassOn(GameObject* from, GameObject* to, std::function<void()> done) {
  // Raised before the fade starts, so NotGoodClick, GoodClick and ShowThanksPU drop taps until
  // next has run.
  passing_ = true;
  Ref<RateUsPopup> self(this);
  Ref<GameObject> fromRef(from), toRef(to);
  // Switches the old panel off and lowers passing_ even when the dialogue has begun to close; only
  // the pop and done are skipped then.
  auto next = [self, fromRef, toRef, done] {
    if (!self) return;
    if (fromRef) fromRef->SetActive(false);
    self->passing_ = false;
    if (self->closing_) return;
    self->Pop(toRef.get());
    if (done) done();
  };
  CanvasGroup* g = GroupOf(from);
  // A panel without a CanvasGroup cannot fade, so the change happens at once, inside this call.
  if (!g) {
    next();
    return;
  }
  kit::FadeGroup(g, 0.f, kPanelSeconds).OnComplete(next);
}

void RateUsPopup::NotGoodClick() {
  if (passing_ || closing_ || !puAssistant || !puAssistant->activeSelf()) return;
  LogEvent::rate_no_like();
  PassOn(puAssistant.get(), puNotGood.get());
}

void RateUsPopup::GoodClick() {
  if (passing_ || closing_ || !puAssistant || !puAssistant->activeSelf()) return;
  LogEvent::rate_yes_like();
  PassOn(puAssistant.get(), puRateUs.get());
}

// Serves two buttons, so the active panel tells which was tapped: from the feedback panel the send
// event is logged once thanks is up, from the star panel (Later) nothing is logged.
void RateUsPopup::ShowThanksPU() {
  if (passing_ || closing_) return;
  if (puNotGood && puNotGood->activeSelf()) {
    PassOn(puNotGood.get(), puThanks.get(), [] { LogEvent::rate_send_feedback(); });
  } else if (puRateUs && puRateUs->activeSelf()) {
    PassOn(puRateUs.get(), puThanks.get());
  }
}

void RateUsPopup::ShowReviewAPI() {
  if (closing_) return;
  // ShowReview ends with the closeRateUs hook, which leads back to CloseAll; the other branch
  // closes by itself. After either, closing_ makes a second tap return at the top, so the event is
  // not logged twice.
  if (ReviewAssistant::instance) {
    ReviewAssistant::instance->ShowReview();
  } else {
    Log::Warning("RateUs: no review assistant; the store page is not opened");
    CloseAll();
  }
  LogEvent::rate_5star();
}

void RateUsPopup::CloseAll() {
  if (closing_) return;
  closing_ = true;
  Ref<GameObject> go(gameObject());
  auto release = [go] {
    if (go) AddressablesManager::ReleaseInstance(go);
  };
  if (CanvasGroup* group = bg.get()) {
    // The opening fade may still be driving the same alpha; it is stopped first so that the two do
    // not pull against each other.
    Tweens::Kill(group);
    kit::FadeGroup(group, 0.f, kBgSeconds).OnComplete(release);
  } else {
    release();
  }
}

bool RateUsPopup::ShowAfterMatch(bool won) {
  Prefs& prefs = Prefs::Get();
  // Saved level 3 is the first to pass; a win at level 2 returns false and leaves the key
  // unmarked, so the offer stays open. True means this call marked the key, whether or not the
  // dialogue could then be made.
  if (!won || Configs::SaveLevel <= 2 || prefs.HasKey(kOpenReviewKey)) return false;
  // Marked first: a dialogue that fails to open is not offered again either.
  prefs.SetInt(kOpenReviewKey, 1);
  if (!Scenes().Instantiate(kAddress)) Log::Error("RateUs: the dialogue could not be made");
  return true;
}

// ---- the asset -------------------------------------------------------------------------------

namespace {
const Color kHeart = Color::Rgba8(224, 96, 126);

// Panels start off and at scale 0, ready for Pop, and carry a CanvasGroup for PassOn to fade. The
// ribbon follows the height: for 560 its y is 560 / 2 - 6 = 274.
GameObject* Panel(GameObject* parent, const std::string& name, const std::string& titleKey, Vec2 size = {600, 560}) {
  RectTransform* rt = kit::CenterBox(parent, name, {0, 20}, size);
  GameObject* panel = rt->gameObject();
  panel->AddComponent<CanvasGroup>();
  look::Picture(rt, "Panels/panel_rate");
  RectTransform* ribbon = kit::CenterBox(panel, "ribbon", {0, size.y / 2 - 6}, {520, 120});
  look::Picture(ribbon, "Ribbons/ribbon_pink");
  look::Label(ribbon->gameObject(), "title", {0, 12}, {400, 64}, "RateUs", titleKey, 36,
               look::kOnBand, true);
  panel->transform().SetLocalScale({0, 0});
  panel->SetActive(false);
  return panel;
}

void Body(GameObject* panel, const std::string& key, Vec2 at = {0, 30}, Vec2 size = {500, 150}) {
  look::Label(panel, "txtBody", at, size, "RateUs", key, 34, look::kBodyInk, false);
}
}  // namespace

GameObject* RateUsPopup::Build(GameObject* parent) {
  GameObject* root = kit::CanvasRoot(kName, parent, 700, look::kUiLayer);
  root->SetActive(false);  // woken whole, once its fields are set
  RectTransform* bgRect = kit::FullBox(root, "bg");
  GameObject* bgGo = bgRect->gameObject();
  auto* group = bgGo->AddComponent<CanvasGroup>();
  group->alpha = 0;
  look::PopupDim(bgGo, "dim", 0.6f);

  GameObject* ask = Panel(bgGo, "puAssistant", "txt_rate_title");
  look::Picture(ask, "heart", {0, 120}, {120, 120}, "Icons/heart");
  Body(ask, "txt_rate_question", {0, -10}, {500, 110});
  Button* no = look::TextButton(ask, "btnNo", {-140, -170}, {240, 96}, "Buttons/btn_grey_small", "RateUs", "txt_no", 32);
  Button* yes = look::TextButton(ask, "btnYes", {140, -170}, {240, 96}, "Buttons/btn_pink_small", "RateUs", "txt_yes", 32);

  GameObject* notGood = Panel(bgGo, "puNotGood", "txt_feedback_title");
  look::Picture(notGood, "icon", {0, 120}, {110, 110}, "Icons/question");
  Body(notGood, "txt_customer_care", {0, 10}, {500, 110});
  look::Label(notGood, "txtHint", {0, -70}, {500, 70}, "RateUs", "txt_feedback_hint", 26, kHeart, false);
  Button* sendFeedback = look::TextButton(notGood, "btnSend", {0, -180}, {300, 100}, "Buttons/btn_green", "RateUs",
                                           "txt_send", 36);

  GameObject* rate = Panel(bgGo, "puRateUs", "txt_rate_now");
  Body(rate, "txt_rate_desc", {0, 110}, {500, 100});
  RectTransform* starsRect = kit::CenterBox(rate, "btnFiveStar", {0, 0}, {520, 110});
  // The stars are plain pictures; this clear image takes taps over the whole 520 by 110 row, so
  // the row is one button whichever star is touched.
  Image* hit = kit::AddImage(starsRect, Color::Clear());
  hit->raycastTarget = true;
  Button* fiveStar = starsRect->gameObject()->AddComponent<Button>();
  look::AddPressScale(fiveStar->gameObject());
  look::AddCallToActionPulse(fiveStar->gameObject());
  for (int i = 0; i < 5; ++i) look::Picture(starsRect->gameObject(), "star_" + std::to_string(i + 1), {-200.f + 100 * i, 0}, {96, 96}, "Icons/star");
  Button* later = look::TextButton(rate, "btnSend", {0, -170}, {240, 96}, "Buttons/btn_grey_small", "RateUs",
                                    "txt_later", 32);

  GameObject* thanks = Panel(bgGo, "puThanks", "txt_thanks");
  look::Picture(thanks, "heart", {-90, 110}, {96, 96}, "Icons/heart_pink");
  look::Picture(thanks, "heart2", {0, 130}, {120, 120}, "Icons/heart");
  look::Picture(thanks, "heart3", {90, 110}, {96, 96}, "Icons/heart_pink");
  Body(thanks, "txt_thanks_body", {0, -10}, {500, 120});
  Button* ok = look::TextButton(thanks, "btnOk", {0, -170}, {240, 96}, "Buttons/btn_pink_small", "Common", "txt_ok", 36);

  // The store-page opener goes with the dialogue, so the five stars always have one.
  GameObject::Create("ReviewAssistant", root)->AddComponent<ReviewAssistant>();

  auto* popup = root->AddComponent<RateUsPopup>();
  popup->bg = group;
  popup->puAssistant = ask;
  popup->puNotGood = notGood;
  popup->puRateUs = rate;
  popup->puThanks = thanks;
  kit::Bind(no, popup, &RateUsPopup::NotGoodClick);
  kit::Bind(yes, popup, &RateUsPopup::GoodClick);
  kit::Bind(sendFeedback, popup, &RateUsPopup::ShowThanksPU);
  kit::Bind(later, popup, &RateUsPopup::ShowThanksPU);
  kit::Bind(fiveStar, popup, &RateUsPopup::ShowReviewAPI);
  kit::Bind(ok, popup, &RateUsPopup::ClosePUThanks);
  root->SetActive(true);
  return root;
}
