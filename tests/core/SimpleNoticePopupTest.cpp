// The notice popup and the input blocker: one instance each, and what they show.
#include <gtest/gtest.h>

#include "core/CoreScreenKit.h"
#include "core/SimpleNoticePopup.h"

namespace {

class SimpleNoticePopupTest : public CoreScreenTest {};

// The second popup is added after the first has claimed the instance, and the frame that follows
// gives it time to remove its own object.
TEST_F(SimpleNoticePopupTest, ShowWritesTheTextAndOpensTheFirstPopup) {
  auto* go = engine::GameObject::Create("Notice");
  auto* main = engine::GameObject::Create("main", go);
  // Starting with the panel off makes the later activeSelf check depend on Show. The text
  // component sits on this inactive panel and still has to receive its string.
  main->SetActive(false);
  auto* notice = go->AddComponent<SimpleNoticePopup>();
  notice->main = main;
  notice->txtContent = main->AddComponent<engine::ui::Text>();
  engine::GameObject::Create("Notice2")->AddComponent<SimpleNoticePopup>();
  loop.RunFrame();
  EXPECT_EQ(SimpleNoticePopup::instance.get(), notice);
  EXPECT_FALSE(engine::Scenes().Find("Notice2"));
  SimpleNoticePopup::instance->Show("Saved to your gallery");
  EXPECT_TRUE(main->activeSelf());
  EXPECT_EQ(notice->txtContent->text, "Saved to your gallery");
}

// Nothing hands the blocker to the mask, which toggles its first child, so child order matters.
// The instance is usable right after AddComponent, with no frame run in between.
TEST_F(SimpleNoticePopupTest, CanvasMask_BlocksWithItsFirstChild) {
  auto* go = engine::GameObject::Create("Mask");
  auto* blocker = engine::GameObject::Create("blocker", go);
  blocker->SetActive(false);
  go->AddComponent<UICanvasMask>();
  UICanvasMask::instance->BlockCanvasUi(true);
  EXPECT_TRUE(blocker->activeSelf());
  UICanvasMask::instance->BlockCanvasUi(false);
  EXPECT_FALSE(blocker->activeSelf());
}

}  // namespace
