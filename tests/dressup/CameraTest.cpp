// The game camera's views by role and their linear moves, the background, and the shadow and
// info boxes placed by role.
#include <gtest/gtest.h>

#include "dressup/BgTopicController.h"
#include "dressup/CenterAlignUIModel.h"
#include "dressup/DressupTestKit.h"
#include "dressup/GameCameraController.h"

using namespace engine;
using namespace engine::render;
using dressuptest::DressupTest;

namespace {

class CameraTest : public DressupTest {
 protected:
  // The camera is handed to the controller directly, and the model is built on its own without
  // loading any content. The controller is given m on each call, so a test picks the role with
  // InitBotModelId before it asks for a view.
  CameraTest() {
    GameObject* camObj = GameObject::Create("Main Camera");
    cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 5;
    controller = camObj->AddComponent<GameCameraController>();
    controller->mainCamera = cam;
    modelObj = RyFashionModelController::Build(nullptr);
    m = modelObj->GetComponent<RyFashionModelController>();
  }
  Vec2 Pos() const { return cam->transform().localPosition(); }
  Camera* cam;
  GameCameraController* controller;
  GameObject* modelObj;
  RyFashionModelController* m;
};

TEST_F(CameraTest, Views_FrameEachRole_AndMoveLinearly) {
  struct Case {
    const char* id;
    float dressX;
    Vec2 face;
  } cases[] = {{"1", 0.927f, {-0.05f, 2.09f}},    {"2", 0.98f, {0, 2.09f}},
               {"4", 0.98f, {0.0003f, 2.268f}},   {"3", 0.979f, {-0.0001f, 1.902f}}};
  // One camera serves the whole table. No time passes between SetStartCamera and the checks, so
  // the start view has to be set outright, whatever the previous role left behind.
  for (const Case& c : cases) {
    m->InitBotModelId(c.id);
    controller->SetStartCamera(*m);
    EXPECT_FLOAT_EQ(Pos().x, c.dressX) << c.id;
    EXPECT_FLOAT_EQ(Pos().y, 0) << c.id;
    EXPECT_FLOAT_EQ(cam->transform().localZ(), -10) << c.id;

    bool zoomed = false;
    controller->ZoomToTaget(*m, [&] { zoomed = true; });
    loop.RunSeconds(0.2);
    // Halfway in time is halfway in place: the move is linear.
    // (the default easing would be three quarters of the way by now)
    EXPECT_NEAR(Pos().y, c.face.y / 2, 0.1f) << c.id;
    // Halfway from 5 to 1.5 is 3.25, and the tolerance of 0.2 is tight enough to tell the easings
    // apart: three quarters of the way would already be 2.375.
    EXPECT_NEAR(cam->orthographicSize, (5 + 1.5f) / 2, 0.2f) << c.id;
    // 0.45 s in all, enough for the move to end, so the callback and the exact end values can be
    // checked.
    loop.RunSeconds(0.25);
    EXPECT_TRUE(zoomed) << c.id;
    EXPECT_NEAR(Pos().x, c.face.x, 1e-5) << c.id;
    EXPECT_NEAR(Pos().y, c.face.y, 1e-5) << c.id;
    EXPECT_FLOAT_EQ(cam->orthographicSize, 1.5f) << c.id;

    bool back = false;
    controller->BackToNomal([&] { back = true; });
    loop.RunSeconds(0.35);
    EXPECT_TRUE(back) << c.id;
    EXPECT_NEAR(Pos().x, c.dressX, 1e-5) << c.id;
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5) << c.id;
  }
}

TEST_F(CameraTest, Preview_TakesTheFaceViewsX_AndKeepsY) {
  m->InitBotModelId("4");
  controller->SetStartCamera(*m);
  // Moves the camera off the start view's y of 0; otherwise a preview that reset y would look the
  // same as one that kept it.
  cam->transform().SetLocalPosition({0.98f, 0.7f});
  controller->ShowPreview();
  loop.RunSeconds(0.35);
  EXPECT_NEAR(Pos().x, 0.0003f, 1e-5);
  EXPECT_FLOAT_EQ(Pos().y, 0.7f);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 5.2f);
  controller->HidePreview();
  loop.RunSeconds(0.35);
  // Hiding the preview goes back to the role's start view, not to where the camera stood before: y
  // ends at 0 and not at 0.7.
  EXPECT_NEAR(Pos().x, 0.98f, 1e-5);
  EXPECT_NEAR(Pos().y, 0, 1e-5);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
}

TEST_F(CameraTest, Shadow_AndInfoBoxes_ArePlacedByRole) {
  CenterAlignUIModel* align = m->shadow.get();
  ASSERT_TRUE(align);
  GameObject* ui = GameObject::Create("info");
  align->userInfo = ui::RectOf(ui);
  GameObject* score = GameObject::Create("score");
  score->transform().SetLocalPosition({7, 3});
  align->scoreBox = score;
  struct Case {
    const char* id;
    float nameX;
    float scoreX;  // 7 = left where it was
    Vec2 shadow;
  } cases[] = {{"1", 5, 7, {-0.241f, -4.5f}},
               {"2", 50, 40.8f, {-0.643f, -4.516f}},
               {"4", -6.8f, -16.5f, {0.091f, -4.524f}},
               {"3", -36.36f, -32, {0.223f, -4.591f}}};
  for (const Case& c : cases) {
    // Put back on each pass, so that a 7 read after SetShadow means this role left the box alone.
    // Without it the value of the role before could remain. The y of 3 must survive for every
    // role.
    score->transform().SetLocalPosition({7, 3});
    m->InitBotModelId(c.id);
    align->SetShadow(*m);
    EXPECT_FLOAT_EQ(align->userInfo->anchoredPosition.x, c.nameX) << c.id;
    EXPECT_FLOAT_EQ(score->transform().localPosition().x, c.scoreX) << c.id;
    EXPECT_FLOAT_EQ(score->transform().localPosition().y, 3) << c.id;
    EXPECT_EQ(align->shadow->transform().localPosition(), c.shadow) << c.id;
  }
  // No frame runs before the checks, so the shadow's alpha and the info box have to change within
  // the call itself.
  align->FadeToHiden();
  EXPECT_EQ(align->shadow->color.a, 0);
  EXPECT_FALSE(ui->activeSelf());
}

TEST_F(CameraTest, Background_ThatCannotLoad_StaysEmpty_AndTheBlackLayerFades) {
  GameObject* bgObj = BgTopicController::Build(nullptr);
  auto* bg = bgObj->GetComponent<BgTopicController>();
  bool called = false;
  // No such file is written by the fixture. The callback must come all the same, or whoever waits
  // for the background would wait for good.
  Forget(bg->InitBg("bg/none.png", [&] { called = true; }));
  loop.RunSeconds(0.3);
  EXPECT_TRUE(called);
  EXPECT_EQ(bg->bgSpriteRender->sprite, nullptr);
  Forget(bg->ShowBlackMask());
  loop.RunSeconds(0.4);
  EXPECT_TRUE(bg->blackMask->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(bg->blackMask->color.a, 0.6f);
  Forget(bg->HideBlackMask());
  loop.RunSeconds(0.4);
  // Hiding ends with the layer's object switched off, not merely transparent.
  EXPECT_FALSE(bg->blackMask->gameObject()->activeSelf());
}

}  // namespace
