// The dressable model: roles and placement, slot set-up, equips and take-offs in tap order,
// the dress mode, the hair mask, the skin's 1x picture and the scoring that an emptied slot
// must skip.
#include <gtest/gtest.h>

#include "dressup/DressupTestKit.h"
#include "dressup/RyFashionModelController.h"
#include "dressup/RyFashionType.h"

using namespace engine;
using namespace engine::render;
using dressuptest::DressupTest;
using dressuptest::FakeLoads;

namespace {

// Shared set-up for the model tests. Most of them open the game, equip items through the model and
// read back what its slots hold and draw. Tests about load order install the fake loader and
// answer pictures by name, which lets them choose the order in which pictures land.
class ModelTest : public DressupTest {
 protected:
  ModelTest() { Configs::IsFinishTut = true; }
  // Gives an empty string when the slot, its renderer or its sprite is missing, so an empty slot
  // can be compared like any other.
  static std::string FrontName(RyFashionType* s) {
    return s && s->ryFashionTypeSprite && s->ryFashionTypeSprite->sprite ? s->ryFashionTypeSprite->sprite->name : "";
  }
  // The back picture is optional, so a missing link here also reads as an empty string.
  static std::string BackName(RyFashionType* s) {
    auto* b = s && s->ryFashionBackItem ? s->ryFashionBackItem->backItemSpite.get() : nullptr;
    return b && b->sprite ? b->sprite->name : "";
  }
  // Reads whether the front is drawn, not whether something is worn: a slot hidden by a dress
  // keeps its item and its sprite. The slot must exist.
  static bool Shown(RyFashionType* s) { return s->ryFashionTypeSprite->enabled(); }
  // Takes effect only once a test calls Install, so a test can open the game with normal loads and
  // hold back just the later ones.
  FakeLoads fake;
};

TEST_F(ModelTest, ModelType_AndPlacement_FollowTheModelId) {
  struct Case {
    const char* id;
    ModelType role;
    float x;
  } cases[] = {{"1", ModelType::Bride, 0.166f}, {"5", ModelType::Bride, 0.166f},
               {"2", ModelType::Bridesmaid, 0.235f}, {"6", ModelType::Bridesmaid, 0.235f},
               {"4", ModelType::Groom, 0.08f}, {"3", ModelType::Mom, 0.228f},
               {"7", ModelType::Bride, 0.166f}, {"", ModelType::Bride, 0.166f}};
  GameObject* go = RyFashionModelController::Build(nullptr);
  auto* m = go->GetComponent<RyFashionModelController>();
  for (const Case& c : cases) {
    // One model goes through all the cases, so each call must overwrite the role before it. The
    // unknown id "7" comes right after the Mom case and must give Bride again, not leave Mom
    // standing.
    m->InitBotModelId(c.id);
    m->SetModelPositon();
    EXPECT_EQ(m->modelType, c.role) << c.id;
    EXPECT_FLOAT_EQ(m->transform().localPosition().x, c.x) << c.id;
    EXPECT_FLOAT_EQ(m->centerPos.y, 0) << c.id;
  }
}

TEST_F(ModelTest, Slots_ScaleSmallTypes_AndDrawBacksBehindFronts) {
  ASSERT_TRUE(OpenGame());
  struct Case {
    const char* type;
    float scale;
  } cases[] = {{"40", 0.25f}, {"16", 0.25f}, {"9", 0.25f}, {"6", 0.25f}, {"7", 0.25f}, {"32", 1}, {"1", 1}, {"41", 1}};
  for (const Case& c : cases) {
    RyFashionType* s = slot(c.type);
    ASSERT_TRUE(s) << c.type;
    EXPECT_FLOAT_EQ(s->transform().localScale().x, c.scale) << c.type;
    // The flag must agree with the scale: set for the five types drawn at a quarter, clear for
    // those at 1.
    EXPECT_EQ(s->ryType->isScale, c.scale < 1) << c.type;
  }
  EXPECT_EQ(slot("32")->ryFashionTypeSprite->sortingOrder, 40);
  // The back takes the front's order with the sign turned, 40 and -40, which puts it behind fronts
  // with a positive order, including those of other slots.
  EXPECT_EQ(slot("32")->ryFashionBackItem->backItemSpite->sortingOrder, -40);
  EXPECT_EQ(slot("32")->gameObject()->name(), "Hair");
  // The task's own item comes first, then the model's defaults, then the task's open types.
  EXPECT_EQ(model()->ryFashionTypes.front()->typeId(), "41");
  EXPECT_EQ(slot("41")->defaultItem->id, "141001");
  EXPECT_EQ(slot("32")->defaultItem->id, "132900");
  // A slot may have no default at all, so code that falls back to the default has to cope with
  // null.
  EXPECT_EQ(slot("19")->defaultItem, nullptr);
  EXPECT_TRUE(slot("7")) << "a tab's child type gets a slot too";
}

// The item worn is settled at the tap, the picture only when its load lands. A load that lands for
// an item no longer worn must therefore not be drawn.
TEST_F(ModelTest, TwoQuickTaps_TheSecondIsWornAndDrawn_WhateverLandsLast) {
  ASSERT_TRUE(OpenGame());
  fake.Install();
  model()->InitRYFashionItem(item("132001"));
  EXPECT_EQ(slot("32")->currentItem, item("132001")) << "set before any picture loads";
  model()->InitRYFashionItem(item("132016"));
  EXPECT_EQ(slot("32")->currentItem, item("132016"));
  // Answer must find a waiting request for that picture, so these asserts also show that both taps
  // asked for their front and back.
  ASSERT_TRUE(fake.Answer("item/132016.png"));
  ASSERT_TRUE(fake.Answer("item/item_head.png"));
  ASSERT_TRUE(fake.Answer("item/132001.png"));  // the first tap's pictures land last
  ASSERT_TRUE(fake.Answer("item/132001_back.png"));
  Frames(2);
  EXPECT_EQ(FrontName(slot("32")), "item/132016.png");
  EXPECT_EQ(BackName(slot("32")), "item/item_head.png");
}

TEST_F(ModelTest, EquipItems_WithTwoItemsOfOneType_EndsOnTheLater) {
  ASSERT_TRUE(OpenGame());
  fake.Install();
  bool done = false;
  // The lambda captures nothing and takes its values as parameters. Parameters are copied into the
  // coroutine's frame, while captures would live in the temporary lambda and be gone when the
  // coroutine resumes.
  Forget([](RyFashionModelController* m, std::vector<RyFashionItem*> items, bool* d) -> Task<void> {
    co_await m->EquipItems(std::move(items), true);
    *d = true;
  }(model(), {item("132001"), item("132016"), item("101012")}, &done));
  // No picture has been answered yet, so the call must have gone through the whole list before its
  // first wait.
  EXPECT_EQ(slot("32")->currentItem, item("132016"));
  EXPECT_TRUE(model()->isHasDress) << "a set with a dress switches dress mode on at once";
  fake.AnswerAll();
  Frames(2);
  // Set after the co_await, so it shows that the set finishes even though the first hair was
  // replaced on the way.
  EXPECT_TRUE(done);
  EXPECT_EQ(FrontName(slot("32")), "item/132016.png");
}

TEST_F(ModelTest, Dress_HidesTopAndBottom_AndATopShowsThemAgain) {
  ASSERT_TRUE(OpenGame());
  model()->InitRYFashionItem(item("101012"));
  Settle();
  EXPECT_TRUE(Shown(slot("1")));
  EXPECT_FALSE(Shown(slot("2")));
  EXPECT_FALSE(Shown(slot("3")));
  model()->InitRYFashionItem(item("102001"));
  Settle();
  EXPECT_FALSE(model()->isHasDress);
  EXPECT_FALSE(Shown(slot("1")));
  // One top is enough to show both slots again: the bottom was hidden by the dress mode, not taken
  // off.
  EXPECT_TRUE(Shown(slot("2")));
  EXPECT_TRUE(Shown(slot("3")));
  EXPECT_EQ(slot("1")->currentItem, item("101012")) << "hidden, still worn";
  EXPECT_FLOAT_EQ(item("101012")->score, 90);  // (2 x 20 x 1.5) x 1.5 for the dress type
}

TEST_F(ModelTest, DressMode_FollowsTheTaps_WhenTheEarlierPictureLandsLater) {
  ASSERT_TRUE(OpenGame());
  fake.Install();
  model()->InitRYFashionItem(item("101012"));  // the dress first
  model()->InitRYFashionItem(item("102001"));  // then the top
  // Both requests are open at once, so the top does not wait for the dress. That is what makes the
  // reversed landing below possible.
  EXPECT_TRUE(fake.IsPending("item/101012.png") && fake.IsPending("item/102001.png")) << "slots load in parallel";
  ASSERT_TRUE(fake.Answer("item/102001.png"));
  Frames(1);
  EXPECT_FALSE(model()->isHasDress);
  ASSERT_TRUE(fake.Answer("item/101012.png"));  // the dress lands after the top
  Frames(3);
  // The mode must come from the order of the taps. Setting it when a picture lands would switch it
  // back on here and hide the top.
  EXPECT_FALSE(model()->isHasDress) << "the top was tapped last";
  EXPECT_FALSE(Shown(slot("1")));
  EXPECT_TRUE(Shown(slot("2")));
  EXPECT_EQ(FrontName(slot("1")), "item/101012.png") << "the dress is still put on and drawn";
  EXPECT_FLOAT_EQ(item("101012")->score, 90) << "and scored";
}

TEST_F(ModelTest, HairMask_ClipsOrnaments_UnlessItsBackIsTheHeadPicture) {
  ASSERT_TRUE(OpenGame());
  // The ornament goes on before the hair, so the hair has to reach a slot that is already dressed
  // and switch its mask setting.
  model()->InitRYFashionItem(item("119001"));
  model()->InitRYFashionItem(item("132001"));
  Settle();
  RyFashionType* hair = slot("32");
  RyFashionType* ornament = slot("19");
  EXPECT_EQ(ornament->ryFashionTypeSprite->maskInteraction, MaskInteraction::VisibleInsideMask);
  EXPECT_EQ(ornament->ryFashionBackItem->backItemSpite->maskInteraction, MaskInteraction::VisibleInsideMask);
  ASSERT_TRUE(hair->maskItem->enabled());
  ASSERT_TRUE(hair->maskItem->sprite);
  // Opaque black where the hair is drawn (its left half), clear elsewhere.
  const Texture& mask = *hair->maskItem->sprite->texture;
  EXPECT_EQ(mask.GetPixel(1, 3), (Rgba8{0, 0, 0, 255}));
  EXPECT_EQ(mask.GetPixel(6, 3).a, 0);

  // This hair uses the head picture as its back, the one case in which a worn hair leaves the
  // ornaments unclipped.
  model()->InitRYFashionItem(item("132016"));
  Settle();
  EXPECT_EQ(ornament->ryFashionTypeSprite->maskInteraction, MaskInteraction::None);
  EXPECT_FALSE(hair->maskItem->enabled());

  // Puts the masked hair back on, so that the take-off below starts with the mask in force and has
  // something to undo.
  model()->InitRYFashionItem(item("132001"));
  Settle();
  ASSERT_EQ(ornament->ryFashionTypeSprite->maskInteraction, MaskInteraction::VisibleInsideMask);
  model()->UnEquipRYFashionItem(item("132001"));
  Settle();
  // The slot returns to its default hair, which has a back picture of its own, yet no mask stays:
  // the clipping belongs to a worn item, not to the default look.
  EXPECT_EQ(ornament->ryFashionTypeSprite->maskInteraction, MaskInteraction::None);
  EXPECT_FALSE(hair->maskItem->enabled());
}

TEST_F(ModelTest, LoadMask_KeepsAtMostTheTwoNewestMasks) {
  ASSERT_TRUE(OpenGame());
  RyFashionType* hair = slot("32");
  auto sprite = Sprite::Create(Texture::Create(4, 4, "hair"));
  TexturePtr first = hair->LoadMask(sprite, true)->texture;
  hair->LoadMask(sprite, true);
  hair->LoadMask(sprite, true);
  // Three flagged calls leave the second and third masks. The unflagged fourth is added without
  // dropping one, so the list grows from 2 to 3.
  ASSERT_EQ(hair->tempMaskObjects.size(), 2u);
  EXPECT_NE(hair->tempMaskObjects.front(), first);
  hair->LoadMask(sprite, false);
  EXPECT_EQ(hair->tempMaskObjects.size(), 3u) << "without the flag nothing is dropped";
}

TEST_F(ModelTest, TakeOff_BringsBackTheDefaultLookWithItsBackPicture) {
  ASSERT_TRUE(OpenGame());
  model()->InitRYFashionItem(item("132001"));
  Settle();
  ASSERT_EQ(BackName(slot("32")), "item/132001_back.png");
  model()->UnEquipRYFashionItem(item("132001"));
  // The item is gone at once, but the default look returns only after its pictures have loaded,
  // hence the Settle before the names are read.
  EXPECT_EQ(slot("32")->currentItem, nullptr);
  Settle();
  EXPECT_EQ(FrontName(slot("32")), "item/132900.png");
  EXPECT_EQ(BackName(slot("32")), "item/132900_back.png");
  // A slot without a default shows nothing once its item is off.
  model()->InitRYFashionItem(item("119001"));
  Settle();
  model()->UnEquipRYFashionItem(item("119001"));
  Settle();
  EXPECT_EQ(FrontName(slot("19")), "");
}

TEST_F(ModelTest, Skin_In1xMode_DrawsItsThumbBottomAtScaleOne) {
  ASSERT_TRUE(OpenGame("41"));
  RyFashionType* skin = slot("41");
  ASSERT_EQ(FrontName(skin), "model/skin_4.png");
  // Switched on after the game has opened, so the slot already draws the full picture and the
  // second equip has to replace it.
  Configs::IsUse1x = true;
  // Set away from 1 so that the reset can be seen.
  skin->transform().SetLocalScale({0.5f, 0.5f});
  Forget(skin->EquipRYFashionItem(skin->defaultItem, {}, false, true, true, true));
  Settle();
  EXPECT_EQ(FrontName(skin), "model/skin_4_1x.png");
  EXPECT_FLOAT_EQ(skin->transform().localScale().x, 1);
}

TEST_F(ModelTest, ADressedModel_CopiesAsTheSameLook_WithSlotsOfItsOwn) {
  ASSERT_TRUE(OpenGame());
  for (const char* id : {"101012", "119001", "132001"}) model()->InitRYFashionItem(item(id));
  Settle();
  RyFashionModelController* original = model();
  RyFashionModelController* copy = Instantiate(*original);
  ASSERT_TRUE(copy);
  // An ASSERT, because the loop below uses one index for both lists.
  ASSERT_EQ(copy->ryFashionTypes.size(), original->ryFashionTypes.size());
  for (size_t i = 0; i < copy->ryFashionTypes.size(); ++i) {
    RyFashionType* a = original->ryFashionTypes[i].get();
    RyFashionType* b = copy->ryFashionTypes[i].get();
    ASSERT_TRUE(b);
    EXPECT_NE(a, b);
    // References inside the copied tree must point at the copy's own objects. Otherwise dressing
    // the copy would change the original.
    EXPECT_EQ(b->gameObject()->parent(), copy->gameObject()) << "the copy's slots are its own";
    EXPECT_EQ(b->ryFashionModelController.get(), copy);
    // The item records are shared between the two models, so the same pointer is expected here;
    // only the slots are doubled.
    EXPECT_EQ(b->currentItem, a->currentItem) << a->typeId();
    EXPECT_EQ(FrontName(b), FrontName(a)) << a->typeId();
  }
  EXPECT_TRUE(copy->isHasDress);
  RyFashionType* hair = copy->FirstSlotOfType("32");
  EXPECT_NE(hair->maskItem.get(), original->FirstSlotOfType("32")->maskItem.get());
  EXPECT_TRUE(hair->maskItem->enabled());
  EXPECT_EQ(copy->FirstSlotOfType("19")->ryFashionTypeSprite->maskInteraction, MaskInteraction::VisibleInsideMask);

  // The original goes; the copy keeps its look and dresses on its own.
  Destroy(original->gameObject());
  // Gives the destruction time to take effect, so the copy is examined without the original and
  // shows that it does not lean on it.
  Frames(2);
  EXPECT_EQ(FrontName(copy->FirstSlotOfType("1")), "item/101012.png");
  copy->InitRYFashionItem(item("132016"));
  Settle();
  EXPECT_EQ(FrontName(copy->FirstSlotOfType("32")), "item/132016.png");
  // The copy's hair must reach the copy's own ornament slot, which shows that the link between its
  // slots was carried over.
  EXPECT_EQ(copy->FirstSlotOfType("19")->ryFashionTypeSprite->maskInteraction, MaskInteraction::None);
}

TEST_F(ModelTest, TabChangeInTheFrameAnUnpaidItemLands_SkipsItsScore) {
  ASSERT_TRUE(OpenGame());
  fake.Install();
  // Control: left alone, the unpaid hair is scored one frame after it lands.
  model()->InitRYFashionItem(item("132003"));
  ASSERT_TRUE(fake.Answer("item/132003.png"));
  Frames(2);
  // The score is read a frame after the picture lands. The case below makes use of that gap.
  EXPECT_FLOAT_EQ(item("132003")->score, 100);

  model()->UnEquipRYFashionItem(item("132003"));
  // Clears the loads started by the take-off, so that the next answer for this hair belongs to the
  // new equip.
  fake.AnswerAll();
  Frames(2);
  // The score is kept on the shared item and still holds 100 from the control run. A value that
  // scoring would replace makes a wrongly scored item visible.
  item("132003")->score = -1;
  model()->InitRYFashionItem(item("132003"));
  ASSERT_TRUE(fake.Answer("item/132003.png"));
  // Same frame: a tab change drops the unpaid item before its score is read.
  ASSERT_TRUE(Press(true, "tab_1"));
  // No frame has run since the picture was answered, so the pending score step will find the slot
  // empty and must skip it, not read through a null item.
  EXPECT_EQ(slot("32")->currentItem, nullptr);
  fake.AnswerAll();
  // One frame more than the control needed, so a score that was merely late would have arrived by
  // now.
  Frames(3);
  EXPECT_FLOAT_EQ(item("132003")->score, -1) << "never scored";
}

}  // namespace
