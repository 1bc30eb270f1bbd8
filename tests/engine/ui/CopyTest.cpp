// Instantiate on the engine's own components: every type copies, and the references
// between widgets follow the copy.
#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/ui/UiTestKit.h"

using namespace uitest;
using engine::input::InputInjector::Tap;

namespace {

// Dereferencing each pointer before typeid gives the component's run-time type rather than the
// base class. The names come out in component order, so comparing two results checks which types
// are present and also their order. The spelling of a name depends on the compiler, so it is only
// good for comparing with another name.
std::vector<std::string> TypesOf(GameObject* go) {
  std::vector<std::string> out;
  for (auto& c : go->components()) out.push_back(typeid(*c).name());
  return out;
}

// Builds one tree under the canvas and one free-standing object, copies both, then compares types
// first and settings second. A copy that merely default-constructs the right types passes the type
// check and fails the setting checks.
TEST(Copy, EveryEngineComponentCopiesWithItsSettings) {
  UiStage s;
  GameObject* go = GameObject::Create("everything", s.canvasObject);
  RectOf(go)->sizeDelta = {123, 45};
  auto tex = render::Texture::Create(4, 4, "t");
  auto sprite = render::Sprite::Create(tex);
  // Each engine component type, with one setting changed from its default.
  go->AddComponent<CanvasGroup>()->alpha = 0.5f;
  go->AddComponent<RectMask2D>();
  // SafeArea moves the rect it sits on, so it goes on a child; on go itself it could disturb the
  // sizeDelta that is compared later.
  GameObject::Create("safe", go)->AddComponent<SafeArea>();
  go->AddComponent<Image>()->fillAmount = 0.25f;
  go->AddComponent<Selectable>()->pressedScale = 0.5f;
  go->AddComponent<GridLayoutGroup>()->constraintCount = 4;
  GameObject* labelObj = GameObject::Create("label", go);
  labelObj->AddComponent<Text>()->text = "hello";
  GameObject* buttonObj = GameObject::Create("button", go);
  buttonObj->AddComponent<Image>();
  buttonObj->AddComponent<Button>()->transition = Transition::Scale;
  GameObject* toggleObj = GameObject::Create("toggle", go);
  toggleObj->AddComponent<Image>();
  toggleObj->AddComponent<Toggle>()->SetIsOn(true, false);
  GameObject* fieldObj = GameObject::Create("field", go);
  fieldObj->AddComponent<InputField>()->SetText("abc");
  GameObject* scrollObj = GameObject::Create("scroll", go);
  scrollObj->AddComponent<ScrollRect>()->horizontal = true;
  scrollObj->AddComponent<VirtualGrid>()->lines = 3;
  GameObject* pagerObj = GameObject::Create("pager", go);
  pagerObj->AddComponent<ScrollRect>();
  pagerObj->AddComponent<Pager>()->spacing = 9;
  GameObject* nested = GameObject::Create("nested", go);
  nested->AddComponent<Canvas>()->sortingLayer = "Vfx";
  GameObject* world = GameObject::Create("world");
  auto* sr = world->AddComponent<render::SpriteRenderer>();
  sr->sprite = sprite;
  sr->sortingOrder = 12;
  world->AddComponent<render::SpriteMask>()->alphaCutoff = 0.7f;
  world->AddComponent<render::SortingGroup>()->sortingOrder = 3;
  world->AddComponent<render::TextRenderer>()->text = "world";
  world->AddComponent<render::LineRenderer>()->points = {{0, 0}, {1, 1}};
  auto* fx = world->AddComponent<render::ParticleEmitter>();
  fx->rate = 50;
  // The burst gives the original emitter state that belongs to its run rather than to its
  // settings. Without it, the later check that the copy holds no particles would say little.
  fx->Burst(20);
  world->AddComponent<render::Camera>()->orthographicSize = 3;
  world->AddComponent<input::BoxCollider2D>()->size = {2, 3};
  world->AddComponent<input::CircleCollider2D>()->radius = 4;
  world->AddComponent<input::CameraPanZoom>()->maxSize = 9;
  // A frame passes before the copy, so Instantiate works from components that have already run,
  // not from ones just added.
  s.loop.RunFrame();

  GameObject* ui2 = Instantiate(*go, s.canvasObject);
  GameObject* world2 = Instantiate(*world);
  // TypesOf looks at one object and not at its children, so every object that carries components
  // is listed here as its own pair. The children of the copy are found by name, which also shows
  // that names and parentage were copied.
  for (auto [a, b] : {std::pair{go, ui2}, {world, world2}, {labelObj, ui2->Find("label")},
                      {buttonObj, ui2->Find("button")}, {toggleObj, ui2->Find("toggle")},
                      {scrollObj, ui2->Find("scroll")}, {pagerObj, ui2->Find("pager")},
                      {nested, ui2->Find("nested")}, {fieldObj, ui2->Find("field")},
                      {go->Find("safe"), ui2->Find("safe")}}) {
    // This has to be an ASSERT: TypesOf dereferences the pointer on the next line, so a missing
    // child must end the test here.
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(TypesOf(a), TypesOf(b)) << a->name();
  }
  EXPECT_EQ(ui2->GetComponent<RectTransform>()->sizeDelta, (Vec2{123, 45}));
  EXPECT_EQ(ui2->GetComponent<CanvasGroup>()->alpha, 0.5f);
  EXPECT_EQ(ui2->GetComponent<Image>()->fillAmount, 0.25f);
  EXPECT_EQ(ui2->GetComponent<Selectable>()->pressedScale, 0.5f);
  EXPECT_EQ(ui2->GetComponent<GridLayoutGroup>()->constraintCount, 4);
  EXPECT_EQ(ui2->Find("label")->GetComponent<Text>()->text, "hello");
  EXPECT_EQ(ui2->Find("button")->GetComponent<Button>()->transition, Transition::Scale);
  EXPECT_TRUE(ui2->Find("toggle")->GetComponent<Toggle>()->isOn());
  EXPECT_EQ(ui2->Find("field")->GetComponent<InputField>()->text(), "abc");
  EXPECT_TRUE(ui2->Find("scroll")->GetComponent<ScrollRect>()->horizontal);
  EXPECT_EQ(ui2->Find("scroll")->GetComponent<VirtualGrid>()->lines, 3);
  EXPECT_EQ(ui2->Find("pager")->GetComponent<Pager>()->spacing, 9);
  EXPECT_EQ(ui2->Find("nested")->GetComponent<Canvas>()->sortingLayer, "Vfx");
  auto* sr2 = world2->GetComponent<render::SpriteRenderer>();
  EXPECT_EQ(sr2->sprite, sprite);  // pictures are shared, not duplicated
  EXPECT_EQ(sr2->sortingOrder, 12);
  EXPECT_EQ(world2->GetComponent<render::SpriteMask>()->alphaCutoff, 0.7f);
  EXPECT_EQ(world2->GetComponent<render::SortingGroup>()->sortingOrder, 3);
  EXPECT_EQ(world2->GetComponent<render::TextRenderer>()->text, "world");
  EXPECT_EQ(world2->GetComponent<render::LineRenderer>()->points.size(), 2u);
  auto* fx2 = world2->GetComponent<render::ParticleEmitter>();
  EXPECT_EQ(fx2->rate, 50);
  EXPECT_EQ(fx2->particleCount(), 0u);  // a fresh emitter, playing on Awake
  EXPECT_TRUE(fx2->isPlaying());
  EXPECT_EQ(world2->GetComponent<render::Camera>()->orthographicSize, 3);
  EXPECT_EQ(world2->GetComponent<input::BoxCollider2D>()->size, (Vec2{2, 3}));
  EXPECT_EQ(world2->GetComponent<input::CircleCollider2D>()->radius, 4);
  EXPECT_EQ(world2->GetComponent<input::CameraPanZoom>()->maxSize, 9);

  // The copies live: they draw, and the copied collider takes hits.
  render::DrawList list;
  render::BuildDrawList(list);
  int sprites = 0;
  // Each matching command adds 1, as the condition is a bool. The original and the copy are both
  // tagged "world", so the tag cannot separate them, and the texture test leaves out what the
  // text, line and particle renderers of the same objects draw. One sprite from each object makes
  // 2.
  for (auto& c : list.commands()) sprites += c.tag == "world" && c.texture == tex;
  EXPECT_EQ(sprites, 2);
  // Each of the two world objects carries a box and a circle, and both shapes cover the origin, so
  // 2 objects times 2 colliders gives 4. A result of 2 would mean that the copied colliders were
  // never registered.
  EXPECT_EQ(input::Physics2D::OverlapPointAll({0, 0}).size(), 4u);
}

// Copies a card whose widgets point both at objects inside it and at one image outside it. An
// inner reference must lead to the matching object in the copy, while an outer one must keep its
// old target.
TEST(Copy, WidgetReferencesInsideTheCopyFollowItAndOutsideOnesStay) {
  UiStage s;
  // The backdrop is a child of the canvas and a sibling of the card, so copying the card does not
  // copy it. It serves as the outside target for two widgets below.
  Image* shared = Panel(s.canvasObject, "sharedBackdrop", 0, 0, 750, 1334);
  GameObject* card = Box(s.canvasObject, "card", 0, 0, 750, 600)->gameObject();
  GameObject* playObj = Box(card, "btnPlay", 100, 100, 200, 100)->gameObject();
  Image* face = Panel(playObj, "face", 0, 0, 200, 100);
  auto* play = playObj->AddComponent<Button>();
  play->targetGraphic = face;
  auto* other = Box(card, "btnOther", 400, 100, 200, 100)->gameObject()->AddComponent<Button>();
  other->targetGraphic = shared;
  int clicks = 0;
  // Bound before the copy is made, so that the later listener count of 0 shows a listener being
  // left behind rather than one that never existed.
  play->onClick.AddListener([&] { ++clicks; });
  GameObject* list = Box(card, "list", 0, 300, 750, 300)->gameObject();
  auto* scroll = list->AddComponent<ScrollRect>();
  scroll->content = RectOf(GameObject::Create("content", list));
  // This reference points to the rect of the scroll view's own object. The copied viewport must
  // therefore resolve to the copied list itself, not just to some descendant of it.
  scroll->viewport = RectOf(list);
  auto* field = Box(card, "name", 0, 220, 300, 60)->gameObject()->AddComponent<InputField>();
  field->textComponent = GameObject::Create("Text", field->gameObject())->AddComponent<Text>();
  field->placeholder = GameObject::Create("Hint", field->gameObject())->AddComponent<Text>();
  GameObject* sw = Box(card, "switch", 400, 220, 120, 60)->gameObject();
  auto* toggle = sw->AddComponent<Toggle>();
  toggle->background = sw->AddComponent<Image>();
  toggle->knob = RectOf(GameObject::Create("knob", sw));
  toggle->onLabel = GameObject::Create("txtOn", sw)->AddComponent<Text>();
  // The toggle now holds three references to its own children or components and one to the outside
  // image, so the choice between following and staying has to be made per reference, not per
  // widget.
  toggle->offLabel = shared;

  GameObject* copy = Instantiate(*card, s.canvasObject);
  // The card is 600 high, so the original covers y 0 to 600 and the moved copy y 700 to 1300. With
  // no overlap, a tap can reach only one of the two buttons.
  RectOf(copy)->anchoredPosition = {0, -700};  // the copy sits below the original
  auto* play2 = copy->Find("btnPlay")->GetComponent<Button>();
  // The expected target is looked up from the copy's root by path. Comparing pointers matters
  // here: the original face has the same name and settings, and only its address tells it apart.
  EXPECT_EQ(play2->targetGraphic, copy->Find("btnPlay/face")->GetComponent<Image>());
  EXPECT_EQ(copy->Find("btnOther")->GetComponent<Button>()->targetGraphic, shared);
  auto* scroll2 = copy->Find("list")->GetComponent<ScrollRect>();
  EXPECT_EQ(scroll2->content, copy->Find("list/content")->GetComponent<RectTransform>());
  EXPECT_EQ(scroll2->viewport, copy->Find("list")->GetComponent<RectTransform>());
  auto* field2 = copy->Find("name")->GetComponent<InputField>();
  EXPECT_EQ(field2->textComponent, copy->Find("name/Text")->GetComponent<Text>());
  EXPECT_EQ(field2->placeholder, copy->Find("name/Hint")->GetComponent<Text>());
  auto* toggle2 = copy->Find("switch")->GetComponent<Toggle>();
  EXPECT_EQ(toggle2->knob, copy->Find("switch/knob")->GetComponent<RectTransform>());
  EXPECT_EQ(toggle2->background, copy->Find("switch")->GetComponent<Image>());
  EXPECT_EQ(toggle2->onLabel, copy->Find("switch/txtOn")->GetComponent<Text>());
  EXPECT_EQ(toggle2->offLabel, shared);

  // Listeners stay with the original: the copy's button is bound by whoever made it.
  EXPECT_EQ(play2->onClick.listenerCount(), 0u);
  int copyClicks = 0;
  play2->onClick.AddListener([&] { ++copyClicks; });
  // The original button spans y 100 to 200, so the copied one spans 800 to 900 and this tap lands
  // in its middle. The counter of the original must stay at 0.
  Tap(200, 850);
  Settle(s.loop);
  EXPECT_EQ(copyClicks, 1);
  EXPECT_EQ(clicks, 0);
  // The reverse check: y 150 is inside the original only, so its own listener fires and the copy's
  // counter stays at 1.
  Tap(200, 150);
  Settle(s.loop);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(copyClicks, 1);
}

}  // namespace
