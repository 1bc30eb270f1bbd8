/*
 * Assembles the final battle's objects and wires them by pointer at build time.
 * EndGameController::Build has to run first: it makes the director and its model stage.
 * BuildBattleScreen then makes the screen side, looks that director up under the world and gives
 * it the two model boxes. The wait and result panels go back to the caller in BattleScreen, while
 * the notice popup, the rewards object and the photo controller are created without being
 * returned.
 */
#include "battle/BattleScene.h"

#include "battle/CaptureController.h"
#include "battle/EndGameController.h"
#include "battle/PanelFinalBattleResult.h"
#include "battle/PanelWaitOpponent.h"
#include "battle/RewardController.h"
#include "battle/UiUserModelInfo.h"
#include "core/Configs.h"
#include "core/Look.h"
#include "core/SimpleNoticePopup.h"
#include "dressup/RyFashionModelController.h"

using namespace engine;
using namespace engine::ui;

namespace battle {

// Opening and closing toggles the "main" child; root stays active with the SimpleNoticePopup on
// it. The text starts empty and is set through txtContent.
GameObject* BuildNoticePopup(GameObject* parent) {
  GameObject* root = GameObject::Create("SimpleNoticePopup", parent);
  kit::MakeCanvas(root, 160);  // over the header and the result panel
  RectOf(root)->Stretch();
  RectTransform* main = kit::FullBox(root, "main");
  Image* dim = kit::AddImage(main, Color::Rgba8(28, 8, 22, 120));
  // The dim fills the screen and takes the taps, so buttons under the popup cannot be pressed
  // while it is open.
  dim->raycastTarget = true;
  RectTransform* card = kit::CenterBox(main->gameObject(), "card", {0, 60}, {560, 300});
  look::Picture(card, "Panels/card")->preserveAspect = false;
  Text* content = kit::AddText(kit::CenterBox(card->gameObject(), "txtContent", {0, 50}, {480, 130}), "", 34,
                                  look::kInk, true, true);
  RectTransform* ok = kit::CenterBox(card->gameObject(), "btnCloseNotice", {0, -80}, {220, 90});
  Button* okButton = look::PictureButton(ok, "Buttons/btn_green_small");
  look::AddCallToActionPulse(ok->gameObject());
  Text* okText = kit::AddText(kit::CenterBox(ok->gameObject(), "txtOk", {0, 4}, {180, 60}), "", 34, Color::White(),
                              true);
  look::LanguageLabel::Attach(okText, "Common", "txt_ok", "OK");
  main->gameObject()->SetActive(false);
  auto* popup = root->AddComponent<SimpleNoticePopup>();
  popup->main = main->gameObject();
  popup->txtContent = content;
  // The listener holds a Ref and tests it, so a tap after "main" is gone does nothing.
  Ref<GameObject> mainRef(main->gameObject());
  okButton->onClick.AddListener([mainRef] {
    look::PlaySfx(Configs::str_sfx_button_tap);
    if (mainRef) mainRef->SetActive(false);
  });
  return root;
}

BattleScreen BuildBattleScreen(GameObject* ui, GameObject* world) {
  BattleScreen out;
  // The models' boxes and the countdown sit over the stage, under the game screen's popups.
  GameObject* layer = GameObject::Create("BattleInfo", ui);
  kit::MakeCanvas(layer, 20);
  RectOf(layer)->Stretch();
  UiUserModelInfo* player = UiUserModelInfo::Build(layer, "playerInfo");
  UiUserModelInfo* bot = UiUserModelInfo::Build(layer, "botInfo");
  out.panelWaitOpponent = PanelWaitOpponent::Build(layer);

  GameObject* panel = PanelFinalBattleResult::Build(ui);
  out.panelFinalBattleResult = panel->GetComponent<PanelFinalBattleResult>();
  BuildNoticePopup(ui);

  GameObject* rewards = GameObject::Create("RewardController", ui);
  rewards->AddComponent<RewardController>();
  CaptureController::Build(world);

  // With a null world or no director under it, the boxes are still built but nobody receives them,
  // so the director must exist before this call.
  if (EndGameController* director = world ? world->GetComponentInChildren<EndGameController>(true) : nullptr) {
    director->playerInfo = player;
    director->botInfo = bot;
  }
  return out;
}

void RegisterBattlePrefabs() { UnlockAvatarPopup::RegisterPrefab(); }

}  // namespace battle

// ---- the director's object ----------------------------------------------------------------------

GameObject* EndGameController::Build(GameObject* parent) {
  GameObject* go = GameObject::Create("EndGameController", parent);
  auto* director = go->AddComponent<EndGameController>();
  GameObject* stage = GameObject::Create("ModelParent", parent);
  stage->transform().SetLocalPosition({kStageX, 0});
  director->modelParentTransform = stage;
  // A factory, not an object: each call builds a new model under the parent it is given, and none
  // exists until then.
  director->modelControllerPrefab = [](GameObject* p) { return RyFashionModelController::Build(p, "Partner"); };
  return go;
}
