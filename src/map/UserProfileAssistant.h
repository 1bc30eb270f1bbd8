// The profile popup: the avatar in its decorated frame, the name (stored only with 3 to 12
// characters, counted as characters, not bytes), the avatar chooser and the three social pages.
// It is the "Profile" object of the map; the chooser inside it loads while the map starts, so
// the popup stays invisible until the chooser reports (PreloadDone) and then switches itself
// off. It fills the header's profile hooks while it lives. One per scene: a second copy
// destroys its own object. Main thread.
#pragma once
#include <string>

#include "core/DynamicLoading.h"
#include "core/Look.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"
#include "map/SocialsWebview.h"

class ChooseAvatarGrid;
class PopUpAnimation;
class SingleToolTip;

class UserProfileAssistant : public DynamicLoading {
 public:
  static inline engine::Ref<UserProfileAssistant> instance;
  static constexpr int kMinNameLength = 3;
  static constexpr int kMaxNameLength = look::kNameMaxLength;
  static constexpr float kRestY = 50;
  static constexpr float kEditY = 364;
  static constexpr float kMoveSeconds = 0.25f;
  static constexpr int kFrameWaitMs = 550;
  static constexpr float kFrameFillSeconds = 0.5f;
  static constexpr float kCrownSeconds = 0.4f;
  inline static const engine::Color kNameColor = engine::Color::Rgba8(54, 29, 6);
  static constexpr int kNameFontSize = 40;
  inline static const engine::Color kTooShortColor{1, 0, 0, 1};

  engine::Ref<engine::ui::Image> imgAvatar;
  engine::Ref<engine::ui::InputField> ipfUserName;
  engine::Ref<engine::GameObject> puProfile;
  engine::Ref<engine::GameObject> txtTextUnAvalible;
  engine::Ref<engine::GameObject> chooseAvatar;
  engine::Ref<ChooseAvatarGrid> chooseAvatarGrid;
  std::string socialWebView_Pref;  // the social page's UI asset
  engine::Ref<engine::GameObject> normalFrame;
  engine::Ref<engine::ui::Image> vipFrame;
  engine::Ref<engine::GameObject> vipCrown;
  engine::Ref<SingleToolTip> vipTooltip;
  bool isShowSocialWindow = false;
  engine::Ref<engine::GameObject> blockEditName;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  engine::Ref<PopUpAnimation> popUpAnimation;

  // What the HUD's ShowUserProfile does: switches the popup on, reports it and shows it.
  static void Open();
  void Show();
  void PreloadDone();
  engine::Task<void> UpdateAvatar();
  void CloseAll();

  void EditNameClick();
  void OnSelectIpf();
  void OnDesectIpf();
  void CheckTextInfputing();
  void CheckNameInputFinish(const std::string& text);
  void ShowChooseAvatar();
  void AvatarClick();
  void ShowFbWindow();
  void ShowInsWindow();
  void ShowTwitterWindow();
  void ShowSocialWindow(SocialType type, const std::string& pageId);

  // Characters (code points) of a UTF-8 text.
  static int CountCharacters(const std::string& utf8);
  // The characters a name counts: none for a name of blanks only.
  static int NameLength(const std::string& utf8);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static engine::Task<void> FrameAnimation(engine::Ref<UserProfileAssistant> self, int generation);
  void MovePanel(float y);
  void DropChinaFontUnlessNeeded();
  bool firstEnable_ = true;
  bool preloaded_ = false;
  bool fieldFocused_ = false;
  int showGeneration_ = 0;
};
