// The script commands one by one on small scenes: line reading, press and its refusals,
// typing, visible texts, saved values, the log history and the UI dump.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <sstream>

#include "app/App.h"
#include "app/CheckCommands.h"
#include "app/InputCommands.h"
#include "app/ScriptTools.h"
#include "e2e/Run.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiTestKit.h"

using namespace uitest;
using bouquet::PressCandidate;

namespace {

// Filled in by RunCommandTask and polled by the tests. An empty error also describes a command
// that is still waiting, so error says something only once done is true. The task keeps a bare
// pointer to it, which is why the tests that start a command themselves run the loop until done
// before their Outcome goes out of scope.
struct Outcome {
  bool done = false;
  std::string error;  // empty: the command passed
};

// Starts one script command; *out says when it ended and how.
Task<void> RunCommandTask(std::string name, std::vector<std::string> args, Outcome* out) {
  // The comma expression runs both registrations once per process, when the first command starts,
  // and leaves true as the variable's value. Later calls skip it, so the commands are not
  // registered twice.
  static const bool registered = (bouquet::RegisterInputCommands(), bouquet::RegisterCheckCommands(), true);
  (void)registered;
  // An unknown command name and a failure inside a command take the same way out: the exception's
  // text becomes the outcome's error, and the test compares that text.
  try {
    const bouquet::ScriptCommand* command = bouquet::FindScriptCommand(name);
    if (!command) throw std::runtime_error("no command " + name);
    // The command suspends here and is resumed as the loop runs frames. That is why name and args
    // are parameters by value: the coroutine holds its own copies, while the caller's temporaries
    // are gone long before a waiting command ends.
    co_await (*command)(std::move(args));
  } catch (const std::exception& e) {
    out->error = e.what();
  }
  // Set last and on both paths, after error, so whoever sees done also sees the final error.
  out->done = true;
}

// Runs one script command on the loop until it ends (at most a minute of frames).
Outcome RunLine(Loop& loop, const std::string& line) {
  // The first word picks the command and the rest are its arguments: "press btnOk 0.2" runs press
  // with {"btnOk", "0.2"}. Timeouts are left for the command to read.
  auto words = bouquet::SplitScriptLine(line, nullptr);
  EXPECT_TRUE(words && !words->empty()) << line;
  Outcome out;
  std::vector<std::string> args(words->begin() + 1, words->end());
  Forget(RunCommandTask((*words)[0], args, &out), "test command");
  // The loop stops as soon as the command ends, so a long default timeout costs nothing when a
  // command passes early. A command that may wait longer than these 3600 frames cannot be tested
  // through RunLine.
  loop.RunUntil([&] { return out.done; }, 3600);
  EXPECT_TRUE(out.done) << line;
  return out;
}

// Maps each candidate's path to the reason press gives for refusing it; an empty reason means
// press would take it. Candidates that cannot be pressed are kept, so "btnOk" in PressScene gives
// two entries, one of them "inactive".
std::map<std::string, std::string> Refusals(const std::string& name) {
  std::map<std::string, std::string> out;
  for (const PressCandidate& c : bouquet::FindPressCandidates(name)) out[c.path] = c.refusal;
  return out;
}

TEST(ScriptLine, QuotesKeepBlanksAndTrailingSecondsAreTheTimeout) {
  struct Split {
    std::string line;
    std::vector<std::string> words;
  };
  // Blanks outside quotes only separate words, and inside quotes they are kept, as in "of user = "
  // with its last blank. An empty pair of quotes still makes a word, which expect-pref needs to
  // ask for an empty value. Quotes may also open in the middle of a word: a"b c"d becomes the
  // single word ab cd.
  const Split splits[] = {
      {"press btnPlay", {"press", "btnPlay"}},
      {"  expect-log   \"of user = \" 90 ", {"expect-log", "of user = ", "90"}},
      {R"(type "say \"hi\" \\ o")", {"type", R"(say "hi" \ o)"}},
      {"expect-pref USER_NAME \"\"", {"expect-pref", "USER_NAME", ""}},
      {"click Map/Root/a\"b c\"d", {"click", "Map/Root/ab cd"}},
  };
  for (const auto& c : splits) EXPECT_EQ(bouquet::SplitScriptLine(c.line, nullptr), c.words) << c.line;
  std::string error;
  // An unclosed quote gives no words at all, not the part read so far, and the reason goes to the
  // error string.
  EXPECT_FALSE(bouquet::SplitScriptLine("expect-log \"never closed", &error));
  EXPECT_NE(error.find("not closed"), std::string::npos);

  struct Text {
    std::vector<std::string> args;
    std::string text;
    double timeout;
  };
  // The last argument is the timeout only when another argument stands before it and it reads as
  // an ordinary number. {"XXXX", "20"} waits 20 s for XXXX, while {"retry", "nan"} keeps both
  // words as text with the default of 10. What is left is joined with single blanks.
  const Text texts[] = {
      {{"LoadScene_Complete:", "Map"}, "LoadScene_Complete: Map", 10},
      {{"XXXX", "20"}, "XXXX", 20},
      {{"of user = ", "90"}, "of user = ", 90},
      {{"5"}, "5", 10},              // a lone word is the text even when it is a number
      {{"Level 5"}, "Level 5", 10},  // quoted
      {{"retry", "nan"}, "retry nan", 10},
  };
  for (const auto& c : texts) {
    auto got = bouquet::ParseTextAndTimeout(c.args, 10);
    ASSERT_TRUE(got) << c.text;
    EXPECT_EQ(got->text, c.text);
    EXPECT_EQ(got->timeout, c.timeout) << c.text;
  }
  // No text and an empty text are both refused, since an empty string is contained in every line
  // and the check would pass on anything.
  EXPECT_FALSE(bouquet::ParseTextAndTimeout({}, 10));
  EXPECT_FALSE(bouquet::ParseTextAndTimeout({""}, 10));
}

// A small screen: a free button, a covered one, a disabled one, an inactive copy, one off
// screen, a label, and world colliders under the main camera (one under a UI panel, one
// under a nearer collider).
struct PressScene {
  UiStage s{1000, 1000};  // letterboxed: design pixels are not window pixels
  int okClicks = 0, coveredClicks = 0;
  int cityTaps = 0;
  // Counts taps on a world collider. City points every probe at the same cityTaps, the cloud's
  // included, so a tap that lands on the wrong collider shows in the count too.
  struct Probe : Component, input::IColliderPointerHandler {
    int* taps = nullptr;
    void OnMouseUpAsButton() override { ++*taps; }
  };
  PressScene() {
    MakeButton(s.canvasObject, "btnOk", 100, 100, 200, 100, &okClicks);
    MakeButton(s.canvasObject, "btnCovered", 100, 400, 200, 100, &coveredClicks);
    // Made after btnCovered, so it lies on top of it. It spans y 380 to 580, which takes in that
    // button's centre at (200, 450) and the design position of city_2 at y 497.
    Panel(s.canvasObject, "dim", 0, 380, 750, 200, Color::Rgba8(0, 0, 0, 128));
    int unused = 0;
    MakeButton(s.canvasObject, "btnOff", 400, 100, 200, 100, &unused)->interactable = false;
    // As large as the design screen, yet it covers nothing because it is switched off below. Its
    // child is the second object named btnOk: press must list it as inactive without counting it
    // as a rival of the free one.
    GameObject* hidden = Box(s.canvasObject, "hiddenPanel", 0, 0, 750, 1334)->gameObject();
    MakeButton(hidden, "btnOk", 400, 700, 200, 100, &unused);
    hidden->SetActive(false);
    // Its centre, x 900 + 50 = 950, is beyond the 750 pixels of the design width, so there is no
    // point on the screen where a tap could reach it.
    MakeButton(s.canvasObject, "btnAway", 900, 100, 100, 100, &unused);
    Box(s.canvasObject, "label", 100, 1000, 200, 50)->gameObject()->AddComponent<Text>()->text = "Hello";

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<render::Camera>();
    // A world unit is 100 design pixels from the screen's centre (375, 667), with y upwards: x =
    // 375 - 2 * 100 = 175 and y = 667 + 3 * 100 = 967. The positions below follow the same sum, so
    // moving a city means working out again what lies over it.
    City("city_1", {-2, -3}, 0);           // design (175, 967): free
    City("city_2", {-1.5f, 1.7f}, 0);      // design (225, 497): under the dim panel
    City("city_3", {2, -3}, 0);            // design (575, 967)
    // At city_3's position but one unit nearer, so it is hit first. Its radius of 1 covers x 475
    // to 675 and y 867 to 1067, which leaves city_1 at x 175 free.
    City("cloud", {2, -3}, -1)->radius = 1;  // nearer the camera, over city_3
  }
  // Returns the collider so that the caller can change the default radius of 0.3, as the cloud
  // does.
  input::CircleCollider2D* City(const std::string& name, Vec2 at, float z) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->transform().SetLocalZ(z);
    auto* c = go->AddComponent<input::CircleCollider2D>();
    c->radius = 0.3f;
    go->AddComponent<Probe>()->taps = &cityTaps;
    return c;
  }
};

TEST(Press, NamesEachRefusedCandidateWithItsReason) {
  PressScene p;
  // Each name's candidates are compared as a whole map, so an extra or a missing candidate fails
  // just as a wrong reason does. The covering object is named by its full path, whether it is a UI
  // panel or another collider.
  const std::map<std::string, std::map<std::string, std::string>> expected = {
      {"btnOk", {{"Untitled/Canvas/btnOk", ""}, {"Untitled/Canvas/hiddenPanel/btnOk", "inactive"}}},
      {"btnCovered", {{"Untitled/Canvas/btnCovered", "covered by Untitled/Canvas/dim"}}},
      {"btnOff", {{"Untitled/Canvas/btnOff", "not interactable"}}},
      {"btnAway", {{"Untitled/Canvas/btnAway", "off screen: its centre is at (950, 150)"}}},
      {"label", {{"Untitled/Canvas/label", "takes no taps: nothing at its centre is a raycast target"}}},
      {"city_1", {{"Untitled/city_1", ""}}},
      {"city_2", {{"Untitled/city_2", "covered by Untitled/Canvas/dim"}}},
      {"city_3", {{"Untitled/city_3", "covered by Untitled/cloud"}}},
      {"Main Camera", {{"Untitled/Main Camera", "neither a UI object nor a collider"}}},
  };
  for (const auto& [name, want] : expected) EXPECT_EQ(Refusals(name), want) << name;
}

TEST(Press, ClicksTheOneFreeButtonAndTapsAFreeCollider) {
  PressScene p;
  EXPECT_EQ(RunLine(p.s.loop, "press btnOk").error, "");
  EXPECT_EQ(p.okClicks, 1);
  EXPECT_EQ(RunLine(p.s.loop, "press city_1 0").error, "");  // no time to wait still gets its look
  EXPECT_EQ(p.cityTaps, 1);
}

// click names its object by path and refuses what press refuses, for the same reason.
TEST(Click, TapsByPathAndRefusesAsPressDoes) {
  PressScene p;
  EXPECT_EQ(RunLine(p.s.loop, "click Untitled/Canvas/btnOk").error, "");
  EXPECT_EQ(p.okClicks, 1);
  EXPECT_EQ(RunLine(p.s.loop, "click Untitled/city_1").error, "");
  EXPECT_EQ(p.cityTaps, 1);
  // One object for each kind of refusal that click shares with press: covered by UI, switched off
  // for input, inactive, and behind a nearer collider.
  const std::pair<std::string, std::string> refused[] = {
      {"Untitled/Canvas/btnCovered", "covered by Untitled/Canvas/dim"},
      {"Untitled/Canvas/btnOff", "not interactable"},
      {"Untitled/Canvas/hiddenPanel/btnOk", "inactive"},
      {"Untitled/city_3", "covered by Untitled/cloud"},
  };
  for (const auto& [path, why] : refused) EXPECT_EQ(RunLine(p.s.loop, "click " + path).error, "click: " + path + ": " + why);
  EXPECT_EQ(p.coveredClicks, 0);
  // Still the one tap on city_1. The cloud counts into the same number, so this also shows that
  // the refused click on city_3 did not go to the cloud instead.
  EXPECT_EQ(p.cityTaps, 1);
}

TEST(Press, FailsWithTheCandidatesWhenNoneOrSeveralCanBePressed) {
  PressScene p;
  // Press looks again until the half second is over and only then fails; the message repeats the
  // timeout and gives every candidate with its reason.
  Outcome covered = RunLine(p.s.loop, "press btnCovered 0.5");
  EXPECT_EQ(covered.error,
            "no object named btnCovered can be pressed within 0.5 s: Untitled/Canvas/btnCovered (covered by "
            "Untitled/Canvas/dim)");
  EXPECT_EQ(p.coveredClicks, 0);

  // Names are matched with their case, so btnok finds nothing; the message then offers btnOk as a
  // similar name.
  Outcome missing = RunLine(p.s.loop, "press btnok 0.2");
  EXPECT_NE(missing.error.find("no object is named btnok"), std::string::npos) << missing.error;
  EXPECT_NE(missing.error.find("similar names: btnOk"), std::string::npos) << missing.error;

  int clicks = 0;
  // Placed at y 250 to 350, below the first btnOk at y 100 to 200. Neither covers the other, so
  // both could be pressed and the name is ambiguous.
  MakeButton(p.s.canvasObject, "btnOk", 100, 250, 200, 100, &clicks);
  Outcome twice = RunLine(p.s.loop, "press btnOk 0.2");
  EXPECT_NE(twice.error.find("2 objects named btnOk can be pressed"), std::string::npos) << twice.error;
  EXPECT_NE(twice.error.find("Untitled/Canvas/hiddenPanel/btnOk (inactive)"), std::string::npos) << twice.error;
  // With two objects to choose from, press clicks neither rather than taking the first.
  EXPECT_EQ(p.okClicks + clicks, 0);
}

// A popup that opens a second after the press was asked for, fading its cover away.
TEST(Press, WaitsForAnObjectThatAppearsAndForItsCoverToGo) {
  PressScene p;
  Outcome out;
  // No timeout is given, so the default applies. It has to outlast the two seconds that pass below
  // before the button becomes free.
  Forget(RunCommandTask("press", {"btnLater"}, &out), "press");
  p.s.loop.RunSeconds(1);
  EXPECT_FALSE(out.done);
  int clicks = 0;
  MakeButton(p.s.canvasObject, "btnLater", 100, 700, 200, 100, &clicks);
  // Made after the button and as large as the design screen, so from its first frame btnLater
  // exists but is covered. The command must go on waiting for this reason as it did for the
  // missing object.
  Image* cover = Panel(p.s.canvasObject, "cover", 0, 0, 750, 1334);
  p.s.loop.RunSeconds(1);
  EXPECT_FALSE(out.done);
  // The cover stays active and in place; no longer being a raycast target is enough for the button
  // beneath to take the tap.
  cover->raycastTarget = false;
  p.s.loop.RunUntil([&] { return out.done; }, 600);
  EXPECT_EQ(out.error, "");
  EXPECT_EQ(clicks, 1);
}

TEST(TypeCommand, TypesIntoTheFocusedFieldAndKeysEditIt) {
  UiStage s;
  GameObject* go = Box(s.canvasObject, "inputName", 100, 100, 400, 80)->gameObject();
  // Gives the field something that a tap at its centre can hit; the press that focuses it depends
  // on this.
  go->AddComponent<Image>();
  auto* field = go->AddComponent<InputField>();
  std::vector<std::string> ends;
  field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

  EXPECT_EQ(RunLine(s.loop, "type Bella").error, "no input field has the focus (press one first)");
  EXPECT_EQ(RunLine(s.loop, "press inputName").error, "");
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(RunLine(s.loop, "type \"Bé là\"").error, "");
  EXPECT_EQ(field->text(), "Bé là");
  EXPECT_EQ(RunLine(s.loop, "key backspace").error, "");
  // Backspace takes away a whole character: the last letter is two bytes in UTF-8, and removing a
  // single byte would leave broken text.
  EXPECT_EQ(field->text(), "Bé l");
  EXPECT_EQ(RunLine(s.loop, "key return").error, "");
  EXPECT_FALSE(field->isFocused());
  // Exactly one end of editing, with the final text. Typing and backspace report nothing; return
  // both drops the focus and fires the event.
  EXPECT_EQ(ends, std::vector<std::string>{"Bé l"});
}

TEST(TypeCommand, TypesNoMoreThanTheFieldTakes) {
  struct Case {
    int limit;
    std::string held;
    size_t typed;
    size_t want;  // characters in the field afterwards
  };
  // What is typed is the smaller of the script's text and the room left. With "Ann" in a field of
  // 20, 17 of the 100 characters go in; a full field takes none. A limit of 0 means no limit for
  // the field, and the command's own bound of 1000 applies.
  const Case cases[] = {
      {20, "", 1 << 20, 20},   // a 1 MB line into a 20-character field
      {20, "Ann", 100, 20},
      {20, std::string(20, 'a'), 5, 20},
      {0, "", 5000, 1000},     // no limit: a script types at most 1000
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    UiStage s;
    GameObject* go = Box(s.canvasObject, "inputName", 100, 100, 400, 80)->gameObject();
    go->AddComponent<Image>();
    auto* field = go->AddComponent<InputField>();
    field->characterLimit = c.limit;
    field->SetText(c.held);
    ASSERT_EQ(RunLine(s.loop, "press inputName").error, "");
    // Done within RunLine's frames: only what fits is typed, a character a frame.
    EXPECT_EQ(RunLine(s.loop, "type " + std::string(c.typed, 'x')).error, "");
    // size() counts bytes, which equals characters here because only ASCII letters are used.
    EXPECT_EQ(field->text().size(), c.want);
  }
}

TEST(ExpectText, SeesOnlyTextsAPlayerCanSee) {
  UiStage s;
  auto label = [&](GameObject* parent, const std::string& name, float y, const std::string& text) {
    auto* t = Box(parent, name, 100, y, 400, 60)->gameObject()->AddComponent<Text>();
    t->text = text;
    return t;
  };
  // The tags are left out of what is matched: the search for "You win 5 gems" passes although a
  // closing colour tag stands between "win" and "5" in the string.
  label(s.canvasObject, "win", 100, "<color=#FF3366>You win</color> 5 gems");
  label(s.canvasObject, "off", 200, "Inactive text")->gameObject()->SetActive(false);
  GameObject* faded = Box(s.canvasObject, "faded", 0, 300, 750, 100)->gameObject();
  // The label itself is active and opaque; it is hidden only through its parent's alpha, so the
  // check has to look at the ancestors.
  faded->AddComponent<CanvasGroup>()->alpha = 0;
  label(faded, "ghost", 0, "Faded text");
  // The view is 100 pixels high and clips its children, and the label lies wholly outside it.
  GameObject* view = Box(s.canvasObject, "view", 0, 500, 750, 100)->gameObject();
  view->AddComponent<RectMask2D>();
  label(view, "scrolled", 300, "Clipped text");
  label(s.canvasObject, "clear", 700, "Clear text")->color.a = 0;
  // A text drawn in the world, outside any canvas, counts as visible too.
  GameObject* world = GameObject::Create("sign");
  auto* sign = world->AddComponent<render::TextRenderer>();
  sign->text = "Paris";

  // The last word is "gems", not a number, so the whole line is text and the 5 stays part of it.
  EXPECT_EQ(RunLine(s.loop, "expect-text You win 5 gems").error, "");
  EXPECT_EQ(RunLine(s.loop, "expect-text Paris 1").error, "");
  // Each failure must also quote the visible label, which shows that the hidden text was passed
  // over and not that no texts were found.
  for (const char* hidden : {"Inactive", "Faded", "Clipped", "Clear"}) {
    Outcome o = RunLine(s.loop, std::string("expect-text ") + hidden + " 0.1");
    EXPECT_NE(o.error.find("no visible text contains \"" + std::string(hidden) + "\""), std::string::npos) << o.error;
    EXPECT_NE(o.error.find("Untitled/Canvas/win: \"You win 5 gems\""), std::string::npos) << o.error;
  }
  // A text that turns up during the wait.
  Outcome later;
  Forget(RunCommandTask("expect-text", {"Bonus", "3"}, &later), "expect-text");
  s.loop.RunSeconds(1);
  label(s.canvasObject, "bonus", 800, "Daily Bonus");
  s.loop.RunUntil([&] { return later.done; }, 600);
  EXPECT_EQ(later.error, "");
}

TEST(ExpectPref, ComparesTheStoredValueAsText) {
  engine::Log::SetStderr(false);
  Loop loop;
  // The store is shared by the whole process, so it is closed before and after: this test does not
  // go on with an instance that another one opened, nor leave its own behind.
  engine::Prefs::Close();
  auto& prefs = engine::Prefs::Get();
  prefs.SetInt("save_lock_city", 5);
  prefs.SetFloat("volume", 0.1f);
  prefs.SetString("USER_NAME", "Ann Lee");
  prefs.SetString("EMPTY", "");
  struct Case {
    std::string line;
    bool passes;
  };
  // An int is compared as written, so "5.0" does not equal 5. A float is compared as a float, so
  // 0.1 and its long form both match. An empty string is a stored value, whereas a missing key
  // matches only absent, not "". Rows that must fail end in 0 to fail at once instead of waiting.
  const Case cases[] = {
      {"expect-pref save_lock_city 5", true},
      {"expect-pref save_lock_city 5.0 0", false},
      {"expect-pref save_lock_city present", true},
      {"expect-pref volume 0.1", true},
      {"expect-pref volume 0.100000001490116", true},  // the same float, written long
      {"expect-pref volume 0.2 0", false},
      {"expect-pref USER_NAME \"Ann Lee\"", true},
      {"expect-pref USER_NAME Ann 0", false},
      {"expect-pref EMPTY \"\"", true},
      {"expect-pref RENT_KEY_104004 absent", true},
      {"expect-pref RENT_KEY_104004 present 0", false},
      {"expect-pref RENT_KEY_104004 \"\" 0", false},
  };
  for (const auto& c : cases) EXPECT_EQ(RunLine(loop, c.line).error.empty(), c.passes) << c.line;
  // The message gives the kind of the stored value besides its text, which helps when a number and
  // a string look alike.
  EXPECT_EQ(RunLine(loop, "expect-pref save_lock_city 6 0").error,
            "expected saved save_lock_city \"6\" within 0 s, the store holds int \"5\"");
  EXPECT_NE(RunLine(loop, "expect-pref save_lock_city").error.find("takes KEY"), std::string::npos);

  // A value written a few frames later is waited for.
  Outcome later;
  Forget(RunCommandTask("expect-pref", {"DAY_OF_MISSION", "2"}, &later), "expect-pref");
  // Lets the command look and miss before the value exists, so passing proves that it looks again.
  loop.RunFrames(10);
  prefs.SetInt("DAY_OF_MISSION", 2);
  loop.RunUntil([&] { return later.done; }, 600);
  EXPECT_EQ(later.error, "");
  engine::Prefs::Close();
  engine::Log::SetStderr(true);
}

// Rows seeded by a test read back through the game's own store, also over a store it wrote.
TEST(SeedPrefs, RowsReadBackAsTheirKinds) {
  engine::Log::SetStderr(false);
  std::string data = e2e::FreshDir("seed_prefs");
  {
    // The inner block ends before SeedPrefs runs, so this store is closed when the same folder is
    // written again. The 0 stored here must be replaced by the seeded 1.
    auto store = engine::Prefs::OpenAt(data);
    store->SetInt("FINISH_TUTORIAL", 0);
  }
  // One value of each kind. 0.25 is exact in binary, so it can be compared without a tolerance,
  // and 2 to the power 40 would be lost if it went through 32 bits.
  e2e::SeedPrefs(data, {{"FINISH_TUTORIAL", 1}, {"USER_NAME", "Ann"}, {"volume", 0.25}, {"big", int64_t(1) << 40}});
  auto store = engine::Prefs::OpenAt(data);
  EXPECT_EQ(store->GetInt("FINISH_TUTORIAL"), 1);
  EXPECT_EQ(store->GetString("USER_NAME"), "Ann");
  EXPECT_EQ(store->GetFloat("volume"), 0.25f);
  EXPECT_EQ(store->GetInt("big"), int64_t(1) << 40);
  EXPECT_EQ(e2e::ReadPref(data, "USER_NAME"), "Ann");
  EXPECT_EQ(e2e::ReadPref(data, "missing"), std::nullopt);
  engine::Log::SetStderr(true);
}

TEST(ExpectLog, FindsLinesFromBeforeTheWaitAndListsTheLastOnesWhenMissing) {
  engine::Log::SetStderr(false);
  bouquet::LogHistory::Install();
  // The history belongs to the process. Without clearing it, a line logged by an earlier test
  // could satisfy the searches or appear in the failure message.
  bouquet::LogHistory::ClearForTest();
  Loop loop;
  engine::Log::Info("LoadScene_Complete: Map");
  engine::Log::Warning("HTTP GET http://x: no answer");
  EXPECT_EQ(RunLine(loop, "expect-log LoadScene_Complete: Map 0").error, "");
  EXPECT_EQ(RunLine(loop, "expect-log \"no answer\"").error, "");

  Outcome later;
  Forget(RunCommandTask("expect-log", {"of user = ", "90"}, &later), "expect-log");
  loop.RunFrames(30);
  engine::Log::Info("Name of user = Bella");
  loop.RunUntil([&] { return later.done; }, 600);
  EXPECT_EQ(later.error, "");

  // The failure lists recent lines with their level, so the warning from the start of the test
  // must be among them.
  Outcome missing = RunLine(loop, "expect-log XXXX 0.5");
  EXPECT_NE(missing.error.find("no log line contains \"XXXX\" within 0.5 s"), std::string::npos) << missing.error;
  EXPECT_NE(missing.error.find("[warning] HTTP GET http://x: no answer"), std::string::npos) << missing.error;

  // The history keeps the newest lines only.
  for (size_t i = 0; i <= bouquet::LogHistory::kMaxLines; ++i) engine::Log::Info("line " + std::to_string(i));
  uint64_t cursor = 0;
  EXPECT_FALSE(bouquet::LogHistory::FindSince("line 0", &cursor));
  cursor = 0;
  EXPECT_FALSE(bouquet::LogHistory::FindSince("Name of user", &cursor));
  cursor = 0;
  EXPECT_TRUE(bouquet::LogHistory::FindSince("line 20000", &cursor));
  // Uses the cursor as the search above left it, past the matching line. This is how a waiting
  // command can read only what is new.
  EXPECT_FALSE(bouquet::LogHistory::FindSince("line 20000", &cursor));  // already read
  engine::Log::SetStderr(true);
}

TEST(DumpUi, WritesOneJsonLinePerObjectWithDesignRects) {
  PressScene p;
  std::map<std::string, nlohmann::json> byPath;
  std::istringstream lines(bouquet::DumpUi());
  for (std::string line; std::getline(lines, line);) {
    auto j = nlohmann::json::parse(line);
    byPath[j.at("path").get<std::string>()] = j;
  }
  const auto& ok = byPath.at("Untitled/Canvas/btnOk");
  EXPECT_EQ(ok.at("name"), "btnOk");
  EXPECT_EQ(ok.at("active"), true);
  EXPECT_EQ(ok.at("interactable"), true);
  EXPECT_TRUE(ok.at("covered_by").is_null());
  // The rect is in design pixels, the numbers given to MakeButton, although the stage's window is
  // 1000 by 1000 and letterboxed.
  EXPECT_EQ(ok.at("rect"), (nlohmann::json{{"x", 100.0}, {"y", 100.0}, {"w", 200.0}, {"h", 100.0}}));
  EXPECT_FALSE(ok.contains("text"));

  EXPECT_EQ(byPath.at("Untitled/Canvas/btnCovered").at("covered_by"), "Untitled/Canvas/dim");
  EXPECT_EQ(byPath.at("Untitled/Canvas/btnOff").at("interactable"), false);
  EXPECT_EQ(byPath.at("Untitled/Canvas/hiddenPanel/btnOk").at("active"), false);
  // taps: what press would take, by its own test.
  for (const auto& [path, row] : byPath) {
    // Names are not unique, so the row is matched to its candidate by path; btnOk alone has two.
    // Every dumped object must be known to press, even those it would refuse.
    auto found = bouquet::FindPressCandidates(row.at("name"));
    auto it = std::find_if(found.begin(), found.end(), [&](const auto& c) { return c.path == path; });
    ASSERT_NE(it, found.end()) << path;
    EXPECT_EQ(row.at("taps"), it->refusal.empty()) << path << ": " << it->refusal;
  }
  EXPECT_EQ(ok.at("taps"), true);
  EXPECT_EQ(byPath.at("Untitled/Canvas/btnCovered").at("taps"), false);
  EXPECT_EQ(byPath.at("Untitled/Canvas/btnOff").at("taps"), false);
  EXPECT_EQ(byPath.at("Untitled/Canvas/label").at("text"), "Hello");
  EXPECT_TRUE(byPath.at("Untitled/Main Camera").at("rect").is_null());
  // A collider of radius 0.3 at (-2, -3): 60 design pixels around (175, 967).
  EXPECT_EQ(byPath.at("Untitled/city_1").at("rect"), (nlohmann::json{{"x", 145.0}, {"y", 937.0}, {"w", 60.0}, {"h", 60.0}}));
  EXPECT_EQ(byPath.at("Untitled/city_3").at("covered_by"), "Untitled/cloud");
  // Nine under and including the canvas, the inactive ones among them, and five in the world: the
  // camera, three cities and the cloud. Adding an object to PressScene changes this number.
  EXPECT_EQ(byPath.size(), 14u);
}

// fits: the text inside its box at its size, no word broken.
TEST(DumpUi, FitsSaysWhetherEachTextStaysInItsBoxWhole) {
  UiStage s{750, 1334};
  struct Case {
    const char* name;
    const char* text;
    float w, h;
    int size;
    bool keepWords;
    bool fits;
  };
  // brokenWord and wordPastTheBox hold the same word, too wide for 100 pixels. Without keepWords
  // it is split to stay inside, with keepWords it sticks out; neither counts as fitting. An empty
  // text fits even a box smaller than its font size.
  const Case cases[] = {
      {"short", "Hello", 200, 50, 30, false, true},
      {"wrapped", "one two three", 120, 120, 24, false, true},
      {"tooTall", "one two three four five six", 120, 40, 24, false, false},
      {"brokenWord", "Próximamente", 100, 200, 30, false, false},
      {"wordPastTheBox", "Próximamente", 100, 200, 30, true, false},
      {"empty", "", 10, 10, 30, false, true},
  };
  for (const Case& c : cases) {
    Text* t = Box(s.canvasObject, c.name, 0, 0, c.w, c.h)->gameObject()->AddComponent<Text>();
    t->text = c.text;
    t->fontSize = c.size;
    t->keepWords = c.keepWords;
  }
  std::map<std::string, nlohmann::json> byName;
  std::istringstream lines(bouquet::DumpUi());
  for (std::string line; std::getline(lines, line);) {
    auto j = nlohmann::json::parse(line);
    byName[j.at("name").get<std::string>()] = j;
  }
  // The default is the opposite of what is expected, so a text whose row lacks the fits key fails
  // instead of passing by chance.
  for (const Case& c : cases) EXPECT_EQ(byName.at(c.name).value("fits", !c.fits), c.fits) << c.name;
  EXPECT_FALSE(byName.at("Canvas").contains("fits")) << "only texts";
}

}  // namespace
