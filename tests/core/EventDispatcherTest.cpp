/*
 * Checks how a bus delivers posted events to callbacks registered under an event and an owner
 * address. The fixture gives a test its own bus and a list of calls; listeners add names to it
 * while PostEvent runs, so the list can be read straight after a post to see who ran and in what
 * order. Where a bus is destroyed, a frame is run before its absence is relied on.
 */
#include "core/EventDispatcher.h"

#include "core/CoreTestKit.h"
#include "core/RyFashionItem.h"

using namespace engine;

namespace {

class EventDispatcherTest : public CoreTest {
 protected:
  EventDispatcher* bus = GameObject::Create("bus")->AddComponent<EventDispatcher>();
  std::vector<std::string> calls;
  // A listener that notes its name; owners are the names' addresses.
  EventDispatcher::Callback Note(const char* name) {
    // The callback keeps a pointer to the fixture and the name's address, so both must outlive the
    // registration; string literals do.
    return [this, name](const std::any&) { calls.push_back(name); };
  }
};

TEST_F(EventDispatcherTest, Post_RunsTheChainInRegistrationOrder) {
  const char *a = "A", *b = "B";
  bus->PostEvent(EventID::OnItemBuy);  // nobody registered: nothing
  EXPECT_FALSE(bus->HasEntry(EventID::OnItemBuy));

  bus->RegisterListener(EventID::OnItemBuy, a, Note(a));
  bus->RegisterListener(EventID::OnItemBuy, b, Note(b));
  bus->RegisterListener(EventID::OnItemRent, a, Note("rent"));
  bus->PostEvent(EventID::OnItemBuy);
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));

  calls.clear();
  bus->RemoveListener(EventID::OnItemBuy, a);
  // Removal goes by owner, and an unknown one leaves the chain as it was, so B still runs.
  bus->RemoveListener(EventID::OnItemBuy, "never registered");
  bus->PostEvent(EventID::OnItemBuy);
  EXPECT_EQ(calls, std::vector<std::string>{"B"});
}

TEST_F(EventDispatcherTest, AnEmptiedChainLosesItsEntryAtTheNextPost) {
  const char* a = "A";
  bus->RegisterListener(EventID::ChangeAvatar, a, Note(a));
  bus->RemoveListener(EventID::ChangeAvatar, a);
  // Removing the last listener leaves an empty entry behind; the next post finds it, calls nobody
  // and drops it.
  EXPECT_TRUE(bus->HasEntry(EventID::ChangeAvatar));
  bus->PostEvent(EventID::ChangeAvatar);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(bus->HasEntry(EventID::ChangeAvatar));
  bus->RegisterListener(EventID::ChangeAvatar, a, Note(a));
  bus->PostEvent(EventID::ChangeAvatar);
  EXPECT_EQ(calls, std::vector<std::string>{"A"});
}

TEST_F(EventDispatcherTest, TwiceRegisteredRunsTwiceAndRemovesOneAtATime) {
  const char* a = "A";
  bus->RegisterListener(EventID::OnThumbDressClick, a, Note("first"));
  bus->RegisterListener(EventID::OnThumbDressClick, a, Note("second"));
  bus->PostEvent(EventID::OnThumbDressClick);
  bus->RemoveListener(EventID::OnThumbDressClick, a);  // the last registration goes
  bus->PostEvent(EventID::OnThumbDressClick);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
}

TEST_F(EventDispatcherTest, ChangesDuringAPostCountFromTheNextPost) {
  const char *a = "A", *b = "B", *c = "C", *late = "late";
  struct Case {
    const char* name;
    std::function<void()> duringA;
    std::vector<std::string> firstPost, secondPost;
  };
  // The lambdas reach bus through the fixture, so they act on the bus made for the current case.
  // Changes to the chain spare the running delivery: B, removed by A, still runs once, and "late"
  // waits for the second post.
  const Case cases[] = {
      {"A removes itself", [&] { bus->RemoveListener(EventID::OnItemBuy, a); }, {"A", "B", "C"}, {"B", "C"}},
      {"A removes B", [&] { bus->RemoveListener(EventID::OnItemBuy, b); }, {"A", "B", "C"}, {"A", "C"}},
      {"A adds a listener",
       [&] { bus->RegisterListener(EventID::OnItemBuy, late, [&](const std::any&) { calls.push_back("late"); }); },
       {"A", "B", "C"},
       {"A", "B", "C", "late"}},
      {"A posts another event", [&] { bus->PostEvent(EventID::OnItemRent); }, {"A", "rent", "B", "C"}, {"A", "rent", "B", "C"}},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.name);
    Destroy(bus->gameObject());
    // The old bus has to be gone before a new one is made, or the new one would count as a second
    // bus and destroy itself.
    loop.RunFrame();
    bus = GameObject::Create("bus")->AddComponent<EventDispatcher>();
    bool once = true;
    bus->RegisterListener(EventID::OnItemBuy, a, [&](const std::any&) {
      calls.push_back("A");
      if (std::exchange(once, false)) k.duringA();
    });
    bus->RegisterListener(EventID::OnItemBuy, b, Note(b));
    bus->RegisterListener(EventID::OnItemBuy, c, Note(c));
    bus->RegisterListener(EventID::OnItemRent, c, Note("rent"));
    calls.clear();
    bus->PostEvent(EventID::OnItemBuy);
    EXPECT_EQ(calls, k.firstPost);
    calls.clear();
    // Re-arms the nested post alone, so "rent" appears in its second post too; the other cases
    // look at the effect of their first change.
    once = k.name == std::string("A posts another event");
    bus->PostEvent(EventID::OnItemBuy);
    EXPECT_EQ(calls, k.secondPost);
  }
}

TEST_F(EventDispatcherTest, AThrowingListenerStopsTheDeliveryAndReachesThePoster) {
  const char *a = "A", *b = "B";
  bus->RegisterListener(EventID::OnItemBuy, a, [](const std::any&) { throw std::runtime_error("broken listener"); });
  bus->RegisterListener(EventID::OnItemBuy, b, Note(b));
  EXPECT_THROW(bus->PostEvent(EventID::OnItemBuy), std::runtime_error);
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, PayloadReachesTheListener) {
  RyFashionItem item;
  item.id = "veil";
  std::string got;
  // The pointer form of any_cast gives null for an empty any or another type instead of throwing,
  // so a post without a payload yields "none".
  bus->RegisterListener(EventID::OnItemRent, this, [&](const std::any& p) {
    if (auto* i = std::any_cast<RyFashionItem*>(&p)) got = (*i)->id;
    else got = "none";
  });
  bus->PostEvent(EventID::OnItemRent, &item);
  EXPECT_EQ(got, "veil");
  bus->PostEvent(EventID::OnItemRent);
  EXPECT_EQ(got, "none");
}

TEST_F(EventDispatcherTest, ASecondBusDestroysItselfAndTheFirstEndsEmpty) {
  EXPECT_EQ(EventDispatcher::Instance.get(), bus);
  // Ref turns false once its object is destroyed, so it can be tested after the frame, where a raw
  // pointer would dangle.
  Ref<GameObject> second = GameObject::Create("bus2");
  second->AddComponent<EventDispatcher>();
  loop.RunFrame();
  EXPECT_EQ(EventDispatcher::Instance.get(), bus);
  EXPECT_FALSE(second);
  Destroy(bus->gameObject());
  loop.RunFrame();
  EXPECT_FALSE(EventDispatcher::Instance);
}

}  // namespace
