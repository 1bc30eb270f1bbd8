/*
 * Drives the profile popup from its hidden preload through opening, name editing and closing.
 * Awake claims the instance and the header hooks, the first OnEnable makes the popup invisible,
 * and PreloadDone makes it visible again but inactive, ready for Open. Show then fills the avatar
 * and name from UserInfo and starts the frame animation. While it is open, Update turns focus
 * changes of the name field into panel moves and font loading, and OnDisable undoes these if the
 * popup closes in the middle of an edit.
 */
#include "map/UserProfileAssistant.h"

#include "core/Configs.h"
#include "core/HeaderUIManager.h"
#include "core/LogEvent.h"
#include "core/PopUpAnimation.h"
#include "core/SingleToolTip.h"
#include "core/TGlobal.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "map/ChooseAvatarGrid.h"
#include "startup/LanguageLoader.h"

using namespace engine;
using namespace engine::ui;

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a three-byte Chinese
// character counts once. A combining mark counts as a character of its own, and malformed input is
// not detected.
int UserProfileAssistant::CountCharacters(const std::string& utf8) {
  int n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

int UserProfileAssistant::NameLength(const std::string& utf8) {
  // Blanks: ASCII, the no-break space and the ideographic space of Chinese input.
  std::string_view rest = utf8;
  // Strips leading blanks only to find out whether anything else follows. At the first other
  // character the whole text is counted, blanks included: " ab" gives 3, three spaces give 0.
  while (!rest.empty()) {
    if (rest[0] == ' ' || rest[0] == '\t') rest.remove_prefix(1);
    else if (rest.starts_with("\xC2\xA0")) rest.remove_prefix(2);
    else if (rest.starts_with("\xE3\x80\x80")) rest.remove_prefix(3);
    else return CountCharacters(utf8);
  }
  return 0;
}

void UserProfileAssistant::Awake() {
  // A duplicate leaves before it touches the hooks, which keep serving the first popup.
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  // While preloading the object is active but invisible, so being active alone does not count as
  // open.
  HeaderHooks::profilePopupOpen = [] { return instance && instance->preloaded_ && instance->gameObject()->activeSelf(); };
  HeaderHooks::closeProfilePopup = [] {
    if (!instance) return;
    if (instance->chooseAvatarGrid) instance->chooseAvatarGrid->Hide();
    instance->CloseAll();
  };
}

void UserProfileAssistant::OnDestroy() {
  // A destroyed duplicate must not clear the hooks of the living popup; the base cleanup runs for
  // both.
  if (instance.get() == this) {
    instance.reset();
    HeaderHooks::profilePopupOpen = {};
    HeaderHooks::closeProfilePopup = {};
  }
  DynamicLoading::OnDestroy();
}

void UserProfileAssistant::OnEnable() {
  // Later openings skip this, or the popup would turn invisible again with no PreloadDone to
  // restore it.
  if (!firstEnable_) return;
  firstEnable_ = false;
  // Invisible while the chooser inside loads, and no taps: the screen under it stays usable.
  // PreloadDone restores both for its first opening.
  if (CanvasGroup* g = canvasGroup.get()) {
    g->alpha = 0;
    g->blocksRaycasts = false;
  }
}

void UserProfileAssistant::PreloadDone() {
  preloaded_ = true;
  if (CanvasGroup* g = canvasGroup.get()) {
    g->alpha = 1;
    g->blocksRaycasts = true;
  }
  PopUpAnimation* anim = popUpAnimation.get();
  if (anim)
    if (GameObject* body = anim->puMain.get()) body->transform().SetLocalScale({0, 0});
  gameObject()->SetActive(false);
  // Switched on only now, so that the invisible first enabling made no opening sound.
  if (anim) anim->SetEnabled(true);
}

void UserProfileAssistant::Open() {
  UserProfileAssistant* p = instance.get();
  if (!p) {
    Log::Warning("Profile: there is no profile popup in this scene");
    return;
  }
  // Opening a popup that is already open fills it again and restarts the frame animation.
  p->gameObject()->SetActive(true);
  LogEvent::ui_button_click("user_profile");
  p->Show();
}

void UserProfileAssistant::Show() {
  if (Image* img = imgAvatar.get()) img->sprite = GetResourceSprite("avatar_" + UserInfo::avatar.Get());
  if (InputField* field = ipfUserName.get()) field->SetText(UserInfo::UserName.Get());
  // Colour and hint are worked out again for the stored name, since an abandoned edit may have
  // left them at too short.
  CheckTextInfputing();
  if (GameObject* body = puProfile.get()) body->SetActive(true);
  if (SingleToolTip* tip = vipTooltip.get()) tip->gameObject()->SetActive(true);
  if (GameObject* crown = vipCrown.get()) {
    Tweens::Kill(crown);
    crown->transform().SetLocalScale({0, 0});
  }
  // A tween left from an earlier opening would write over the reset, so it is killed first.
  if (Image* frame = vipFrame.get()) {
    Tweens::Kill(frame);
    frame->fillAmount = 0;
  }
  if (GameObject* normal = normalFrame.get()) normal->SetActive(false);
  // Each opening takes a new number. Opened twice within 550 ms, the first animation wakes with 1,
  // finds 2 and ends, so only the second one fills the frame.
  Forget(FrameAnimation(Ref<UserProfileAssistant>(this), ++showGeneration_), "profile frame");
}

// Static with a Ref, because the popup can be destroyed during the wait. The frame fills for 0.5 s
// after the 550 ms, and only then does the crown grow for 0.4 s, captured by its own Ref so that
// the callback does not need the popup.
Task<void> UserProfileAssistant::FrameAnimation(Ref<UserProfileAssistant> self, int generation) {
  co_await Delay(kFrameWaitMs);
  // A newer opening runs its own animation; a popup that went away has nothing to animate.
  if (!self || self->showGeneration_ != generation) co_return;
  Image* frame = self->vipFrame.get();
  if (!frame) co_return;
  frame->gameObject()->SetActive(true);
  Ref<GameObject> crown = self->vipCrown;
  Tween::Field(frame, &Image::fillAmount, 1.f, kFrameFillSeconds).OnComplete([crown] {
    if (!crown) return;
    crown->SetActive(true);
    Tweens::Scale(crown->transform(), 1.f, kCrownSeconds).SetEase(Ease::OutBack);
  });
}

Task<void> UserProfileAssistant::UpdateAvatar() {
  if (Image* img = imgAvatar.get()) img->sprite = GetResourceSprite("avatar_" + UserInfo::avatar.Get());
  co_return;
}

void UserProfileAssistant::CloseAll() {
  // With no running animation component to close it, the popup is switched off directly.
  if (PopUpAnimation* anim = popUpAnimation.get(); anim && anim->isActiveAndEnabled()) anim->ClosePopUp();
  else gameObject()->SetActive(false);
}

// ---- the name --------------------------------------------------------------------------------

void UserProfileAssistant::EditNameClick() {
  // Only gives the field focus; Update notices the change and calls OnSelectIpf.
  if (InputField* field = ipfUserName.get()) field->ActivateInputField();
}

void UserProfileAssistant::OnSelectIpf() {
  // The font is loaded for every edit, whatever the language; DropChinaFontUnlessNeeded decides
  // afterwards whether it stays.
  LanguageLoader::InitChinaFont();
  MovePanel(kEditY);
}

void UserProfileAssistant::OnDesectIpf() {
  MovePanel(kRestY);
  DropChinaFontUnlessNeeded();
}

void UserProfileAssistant::DropChinaFontUnlessNeeded() {
  // The stored name decides, not the text in the field. A missing LanguageLoader counts as a
  // language other than Chinese.
  bool chineseName = TGlobal::IsChinese(UserInfo::UserName.Get());
  bool chineseLanguage = LanguageLoader::instace && LanguageLoader::instace->currentLanguage == LanguageLoader::Language::ZH;
  if (!chineseName && !chineseLanguage) LanguageLoader::RemoveChinaFont();
}

void UserProfileAssistant::MovePanel(float y) {
  GameObject* body = puProfile.get();
  RectTransform* rt = body ? body->GetComponent<RectTransform>() : nullptr;
  if (!rt) return;
  // A quick focus and blur would otherwise leave two tweens pulling the panel towards 364 and 50.
  // The new one starts from wherever the panel is.
  Tweens::Kill(rt);
  Tween::To<float>(
      Ref<Object>(rt), [rt] { return rt->anchoredPosition.y; }, [rt](float v) { rt->anchoredPosition.y = v; }, y,
      kMoveSeconds);
}

void UserProfileAssistant::CheckTextInfputing() {
  InputField* field = ipfUserName.get();
  if (!field) return;
  // Only a short name is flagged during typing: "ab" turns red and shows the hint, while a name
  // that is too long is turned down in CheckNameInputFinish.
  bool tooShort = NameLength(field->text()) < kMinNameLength;
  if (Text* t = field->textComponent) {
    t->color = tooShort ? kTooShortColor : kNameColor;
    t->text = field->text();
    look::FitText(t, kNameFontSize, look::kSmallestName, look::FitMode::Line);
  }
  if (GameObject* hint = txtTextUnAvalible.get()) hint->SetActive(tooShort);
}

void UserProfileAssistant::CheckNameInputFinish(const std::string& text) {
  // Cleaned before measuring, so the limits apply to exactly what is stored. An accepted name is
  // written back to the field to match; a rejected one is replaced by the stored name.
  std::string name = CleanTypedText(text);
  if (NameLength(name) >= kMinNameLength && NameLength(name) <= kMaxNameLength) {
    UserInfo::UserName = name;
    if (InputField* field = ipfUserName.get()) field->SetText(name);
    return;
  }
  if (InputField* field = ipfUserName.get()) field->SetText(UserInfo::UserName.Get());
}

// The field tells of its edits and of the end of an edit; focus and blur are read here.
void UserProfileAssistant::Update() {
  InputField* field = ipfUserName.get();
  bool focused = field && field->isFocused();
  // Acts only on a change, once per focus or blur. A field that disappears counts as unfocused, so
  // the panel still returns.
  if (focused == fieldFocused_) return;
  fieldFocused_ = focused;
  if (focused) OnSelectIpf();
  else OnDesectIpf();
}

void UserProfileAssistant::OnDisable() {
  // Closed while editing: the panel is back in place for the next opening.
  if (!fieldFocused_) return;
  // Cleared here, or the first Update after reopening would take the lost focus for a new blur.
  // The panel jumps to its place instead of sliding.
  fieldFocused_ = false;
  if (GameObject* body = puProfile.get())
    if (auto* rt = body->GetComponent<RectTransform>()) {
      Tweens::Kill(rt);
      rt->anchoredPosition.y = kRestY;
    }
  DropChinaFontUnlessNeeded();
}

// ---- the chooser, the tooltip and the social pages -------------------------------------------

void UserProfileAssistant::ShowChooseAvatar() {
  if (ChooseAvatarGrid* grid = chooseAvatarGrid.get()) grid->Show();
}

void UserProfileAssistant::AvatarClick() {
  if (SingleToolTip* tip = vipTooltip.get()) tip->Show();
}

void UserProfileAssistant::ShowFbWindow() { ShowSocialWindow(SocialType::FB, Configs::fb_page_id); }
void UserProfileAssistant::ShowInsWindow() { ShowSocialWindow(SocialType::INS, Configs::ins_page_id); }
void UserProfileAssistant::ShowTwitterWindow() { ShowSocialWindow(SocialType::TWITTER, Configs::twitter_page_id); }

void UserProfileAssistant::ShowSocialWindow(SocialType type, const std::string& pageId) {
  // The flag is set before the page is made, so a second tap cannot make another. On success it is
  // still set when this method returns, and the buttons do nothing until it is cleared elsewhere.
  if (isShowSocialWindow) return;
  isShowSocialWindow = true;
  GameObject* page = Scenes().Instantiate(socialWebView_Pref);
  SocialsWebview* view = page ? page->GetComponent<SocialsWebview>() : nullptr;
  if (!view) {
    // Without a page there is nothing to close later: the buttons must keep working.
    Log::Error("Profile: the social page " + socialWebView_Pref + " could not be made");
    // An asset that loads but carries no SocialsWebview is removed again, or it would stay on
    // screen with nothing driving it.
    if (page) Destroy(page);
    isShowSocialWindow = false;
    return;
  }
  Forget(view->ShowWebview(type, pageId), "social page");
}
