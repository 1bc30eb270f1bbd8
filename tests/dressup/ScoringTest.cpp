// Item scores, the submission test and the reveal's slot selections.
#include <gtest/gtest.h>

#include "dressup/DressupTestKit.h"
#include "dressup/RyFashionModelController.h"
#include "dressup/RyFashionType.h"

using namespace engine;
using dressuptest::DressupTest;

namespace {

// Checks what the dress-up model answers: slot scores, whether an equip is scored, whether an
// outfit may be submitted, and which slots a reveal stage picks. Some tests open the game and
// write straight into its task, topic and slots; others call LoadContent and then build a model by
// hand with BareModel. Slots hold pointers to items, so the items put in them live in the fixture
// or in the test body.
class ScoringTest : public DressupTest {
 protected:
  ScoringTest() { Configs::IsFinishTut = true; }

  // A model with a defaulted slot for every type the tests ask about, built without pictures.
  RyFashionModelController* BareModel() {
    // A default's id is 9 plus the type and a chosen item's is 1 plus the type, so type 16 gets
    // 916 and 116 and the two can't be confused.
    record.id = "1";
    for (const char* t : {"1", "2", "3", "4", "16", "17", "20", "21", "40", "32"}) {
      RyFashionItem d;
      d.id = std::string("9") + t;
      d.type_id = t;
      record.default_items.push_back(d);
    }
    GameObject* go = RyFashionModelController::Build(nullptr, "Bare");
    auto* m = go->GetComponent<RyFashionModelController>();
    Forget(m->InitFashionModel(&record, {}, false, {}, ModelState::Normal));
    // InitFashionModel is started without being awaited, so the loop has to run until every
    // default has its slot; before that FirstSlotOfType may have nothing to return.
    loop.RunUntil([&] { return m->ryFashionTypes.size() == record.default_items.size(); }, 300);
    Frames(2);
    for (const char* t : {"1", "2", "3", "4", "16", "17", "20", "21", "40", "32"}) {
      RyFashionItem c;
      c.id = std::string("1") + t;
      c.type_id = t;
      chosen[t] = c;
    }
    return m;
  }
  RyFashionModel record;
  // A std::map never moves its elements, so a slot can keep the address of chosen[t].
  std::map<std::string, RyFashionItem> chosen;
};

// The expected scores fit 20 x the sum of score x required factor x the type's factors. In the
// worked example style 9 is not required and adds nothing, so 3 x 1.5 x 20 = 90, and 90 x 0.8 =
// 72.
TEST_F(ScoringTest, ItemScore_SumsRequiredStyles_ThenTakesTheTopicsTypeFactors) {
  ASSERT_TRUE(OpenGame());
  RyTask* task = match()->currentTask;
  Factor* topic = FactorTypesController::instances->listFactorTypes.at("1");
  RyFashionType* dress = slot("1");
  struct Case {
    const char* what;
    std::vector<RyFashionItemScore> styles;
    std::vector<RyRequireStyle> required;
    std::vector<factor_types> typeFactors;
    float expected;
  } cases[] = {
      {"the worked example", {{"7", "3"}, {"9", "2"}}, {{"7", "1.5"}}, {{"1", "0.8"}}, 72},
      {"no styles", {}, {{"7", "1.5"}}, {{"1", "0.8"}}, 0},
      {"a required factor of 0", {{"7", "3"}}, {{"7", "0"}}, {}, 0},
      {"a type factor of 0", {{"7", "3"}}, {{"7", "1.5"}}, {{"1", "0"}}, 0},
      {"two type entries multiply", {{"7", "1"}}, {{"7", "1"}}, {{"1", "1.5"}, {"1", "2"}}, 60},
      {"a style listed twice adds twice", {{"7", "3"}, {"7", "3"}}, {{"7", "1"}}, {}, 120},
      {"another type's factor leaves it", {{"7", "3"}}, {{"7", "1"}}, {{"4", "3"}}, 60},
      {"decimal scores and factors", {{"1", "2.5"}}, {{"1", "0.5"}}, {{"1", "1.2"}}, 30},
  };
  for (const Case& c : cases) {
    RyFashionItem it;
    it.id = "101777";
    it.type_id = "1";
    it.styles = c.styles;
    task->require_styles = c.required;
    topic->factor_types = c.typeFactors;
    dress->currentItem = &it;
    it.score = 999;  // a re-equip scores again from 0
    dress->CaculatorScore();
    EXPECT_NEAR(it.score, c.expected, 1e-4) << c.what;
  }
  // The slot's default scores nothing.
  dress->currentItem = dress->defaultItem;
  dress->defaultItem->styles = {{"7", "3"}};
  // Starting from 5 shows that the default is reset to 0, not left as it was.
  dress->defaultItem->score = 5;
  dress->CaculatorScore();
  EXPECT_EQ(dress->defaultItem->score, 0);
  // An emptied slot is skipped.
  dress->currentItem = nullptr;
  dress->CaculatorScore();
}

TEST_F(ScoringTest, ItemScore_WithATextThatIsNoNumber_StopsWhereItWasAndLogs) {
  ASSERT_TRUE(OpenGame());
  match()->currentTask->require_styles = {{"7", "1.5"}, {"1", "1"}};
  RyFashionItem it;
  it.id = "101888";
  it.type_id = "2";
  // The readable style comes first: 2 x 1.5 x 20 = 60 is already in the score when "lots" fails to
  // parse. With the order turned round, a kept partial sum would look like no score.
  it.styles = {{"7", "2"}, {"1", "lots"}};
  slot("2")->currentItem = &it;
  slot("2")->CaculatorScore();
  EXPECT_FLOAT_EQ(it.score, 60);
  EXPECT_TRUE(Logged("101888"));
}

TEST_F(ScoringTest, Equips_AreScoredOnlyOnTheGameScene) {
  LoadContent();
  SceneManager::RegisterScene("Elsewhere", [](Scene&) { RyFashionModelController::Build(nullptr, "Model"); });
  Scenes().LoadScene("Elsewhere");
  auto* m = Scenes().FindObjectOfType<RyFashionModelController>();
  ASSERT_TRUE(m);
  RyFashionModel rec;
  rec.id = "1";
  RyFashionItem base;
  base.id = "901";
  base.type_id = "1";
  rec.default_items.push_back(base);
  Forget(m->InitFashionModel(&rec, {}, false, {}, ModelState::Normal));
  Frames(5);
  ASSERT_TRUE(m->FirstSlotOfType("1"));
  RyFashionItem it;
  it.id = "101999";
  it.type_id = "1";
  it.styles = {{"7", "3"}};
  // No scoring of this item is expected, so 42 must survive. The slot is checked as well, since a
  // failed equip would also leave the 42.
  it.score = 42;
  m->InitRYFashionItem(&it);
  Frames(5);
  EXPECT_EQ(m->FirstSlotOfType("1")->currentItem, &it);
  EXPECT_EQ(it.score, 42);
}

TEST_F(ScoringTest, SubmissionTest_AnswersByTutorialOutfitAndMakeUp) {
  LoadContent();
  RyFashionModelController* m = BareModel();
  struct Outfit {
    std::vector<std::string> types;
    bool completeInTutorial, completeAfter;
  } outfits[] = {{{"1"}, true, false},
                 {{"2", "3"}, true, false},
                 {{"1", "4"}, true, true},
                 {{"2", "3", "4"}, true, true},
                 {{}, false, false}};
  const char* makeUps[] = {"20", "21", "17", "16", "40", nullptr};
  for (bool tutorialDone : {false, true}) {
    Configs::IsFinishTut = tutorialDone;
    for (const Outfit& o : outfits)
      for (const char* mu : makeUps) {
        // Back to the defaults before each combination, or the last outfit's clothes would still
        // count in the next one.
        for (auto& s : m->ryFashionTypes) s->currentItem = s->defaultItem;
        for (const std::string& t : o.types) m->FirstSlotOfType(t)->currentItem = &chosen[t];
        if (mu) m->FirstSlotOfType(mu)->currentItem = &chosen[mu];
        bool complete = tutorialDone ? o.completeAfter : o.completeInTutorial;
        // Clothes are judged before make-up: an incomplete outfit gives WearItem even with make-up
        // on. A dress alone passes in the tutorial, but afterwards it needs type 4 too.
        SubmitSTT expected = !complete ? SubmitSTT::WearItem : mu ? SubmitSTT::Ready : SubmitSTT::NoMakeUp;
        int calls = 0;
        // No combination expects this value, so a callback that never ran can't pass as a right
        // answer.
        SubmitSTT got = SubmitSTT::ItemNotUnlock;
        m->IsReadyForSubmit([&](SubmitSTT s) {
          ++calls;
          got = s;
        });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got, expected) << "tutorial done " << tutorialDone << ", outfit of " << o.types.size()
                                 << " types, make-up " << (mu ? mu : "none");
      }
  }
}

TEST_F(ScoringTest, ChosenItem_CountsOnlyInASlotWithADefault) {
  ASSERT_TRUE(OpenGame());
  RyFashionItem ornament;
  ornament.id = "119777";
  ornament.type_id = "19";
  slot("19")->currentItem = &ornament;
  EXPECT_FALSE(model()->IsTypeHasItem("19"));
  RyFashionItem noId;
  noId.type_id = "2";
  slot("2")->currentItem = &noId;
  EXPECT_FALSE(model()->IsTypeHasItem("2")) << "an item without an id is nothing chosen";
  slot("2")->currentItem = item("102001");
  EXPECT_TRUE(model()->IsTypeHasItem("2"));
}

TEST_F(ScoringTest, Reveal_TakesTheStagesTypes_AndAnEmptyTypeIdOnlyForEyeshadow) {
  LoadContent();
  RyFashionModelController* m = BareModel();
  auto ids = [&](int stage) {
    std::string out;
    // Each id is followed by a space, so the strings compare the order of the slots as well as
    // their number.
    for (RyFashionType* s : m->GetItemToFakeScoring(stage)) out += s->typeId() + " ";
    return out;
  };
  EXPECT_EQ(ids(1), "1 2 3 4 ") << "default items count";
  EXPECT_EQ(ids(2), "21 32 ") << "no slot of 23 or 29";
  RyFashionItem blank;  // no type id
  m->FirstSlotOfType("21")->currentItem = &blank;
  // Both slots hold the same blank item, so only the slot's own type can explain why 21 is kept
  // and 32 is dropped.
  m->FirstSlotOfType("32")->currentItem = &blank;
  EXPECT_EQ(ids(3), "21 ");
  m->FirstSlotOfType("2")->currentItem = nullptr;
  EXPECT_EQ(ids(1), "1 3 4 ");
}

}  // namespace
