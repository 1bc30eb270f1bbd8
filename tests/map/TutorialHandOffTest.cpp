// The map's hand-off to the first-play tutorial by the saved level: levels 0 and 1 run the map
// step; from level 2 the tutorial is marked finished and the overlay left by the boot takes no tap.
#include "dressup/TutorialController.h"
#include "engine/ui/Ui.h"
#include "map/MapTestKit.h"

using namespace engine;

namespace maptest {
namespace {

class TutorialHandOffTest : public MapTest {};

TEST_F(TutorialHandOffTest, SavedLevel_ZeroAndOneRunTheMapStep_TwoAndFiveFinishWithAnIdleOverlay) {
  struct Case {
    int level;
    bool runs;
  };
  for (Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{5, false}}) {
    SCOPED_TRACE(c.level);
    UseCities(Row(20));
    Configs::SaveLevel = c.level;
    Scenes().Instantiate(TutorialController::kAddress);
    OpenMap();
    loop.RunSeconds(2);
    TutorialController* tut = TutorialController::instance.get();
    ASSERT_TRUE(tut) << "the boot's overlay stays in place";
    EXPECT_EQ(Configs::IsFinishTut.Get(), !c.runs);
    EXPECT_EQ(tut->msk_Play->gameObject()->activeSelf(), c.runs);
    if (!c.runs) {
      EXPECT_FALSE(tut->msk_invisible->activeSelf());
      for (Vec2 design : {Vec2{40, 40}, Vec2{375, 667}, Vec2{700, 1290}}) {
        ui::UiHit hit = ui::EventSystem::Raycast(ui::GetScreen().DesignToWindow(design));
        EXPECT_FALSE(hit.object && hit.object->GetComponentInParent<TutorialController>()) << design.x << "," << design.y;
      }
    }
    Scenes().DestroyEverything();
    Configs::ResetToDefaults();
    Prefs::Close();
  }
}

}  // namespace
}  // namespace maptest
