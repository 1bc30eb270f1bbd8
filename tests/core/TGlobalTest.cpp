/*
 * Checks a set of static helpers for text, time, names, lists, textures and movement, mostly
 * through tables of inputs and expected results. The helpers reach localization, sounds, name
 * lists and the developer panel through CoreHooks, so a test installs a small lambda there before
 * calling them. Time-based helpers advance only while the fixture's loop runs frames, and random
 * ones are checked by properties that hold for any draw. Hooks often capture locals by reference,
 * so they are valid only during the test that sets them.
 */
#include "core/TGlobal.h"

#include <map>
#include <numeric>
#include <set>

#include "core/CoreTestKit.h"
#include "core/RYData.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

using namespace engine;

namespace {

class TGlobalTest : public CoreTest {
 protected:
  // Puts an in-memory lookup behind the localization hook. The hook captures this and searches
  // tables_ on each call, so it must not be called once the fixture is gone.
  void UseTables(std::map<std::pair<std::string, std::string>, std::string> tables) {
    tables_ = std::move(tables);
    CoreHooks::localizedString = [this](std::string_view table, std::string_view key) -> std::optional<std::string> {
      auto it = tables_.find({std::string(table), std::string(key)});
      // A missing pair yields no value rather than an empty text, which lets the caller tell an
      // absent key from an entry that is blank.
      if (it == tables_.end()) return std::nullopt;
      return it->second;
    };
  }
  std::map<std::pair<std::string, std::string>, std::string> tables_;
};

// "LV" in either case is short for the LocalVariable table, and every XXX is replaced. An empty
// variable leaves the marks in place, and passing "XXX" itself must not set off endless
// replacement. An unknown table or key gives an empty string and a log line.
TEST_F(TGlobalTest, GetLocalizedString_ReadsTheTableAndFillsXXX) {
  UseTables({{{"LocalVariable", "txt_win"}, "Win XXX times, XXX!"}, {{"Game", "txt_you_won"}, "You won"}});
  struct Case {
    const char* table;
    const char* key;
    const char* var;
    const char* expected;
  };
  const Case cases[] = {
      {"LV", "txt_win", "5", "Win 5 times, 5!"},
      {"lv", "txt_win", "", "Win XXX times, XXX!"},
      {"LocalVariable", "txt_win", "XXX", "Win XXX times, XXX!"},
      {"Game", "txt_you_won", "5", "You won"},
      {"Game", "txt_missing", "5", ""},
      {"Nope", "txt_win", "", ""},
  };
  for (auto& c : cases)
    EXPECT_EQ(TGlobal::GetLocalizedString(c.table, c.key, c.var), c.expected) << c.table << "/" << c.key;
  EXPECT_TRUE(Logged("Error table or key"));
  EXPECT_EQ(TGlobal::GetLocalizedString("LV", "txt_win", int64_t{12}), "Win 12 times, 12!");
}

TEST_F(TGlobalTest, GetLocalizedString_WithoutLocalizationFailsSoftly) {
  EXPECT_EQ(TGlobal::GetLocalizedString("Game", "txt_play"), "");
  EXPECT_TRUE(Logged("Error table or key"));
}

// Despite the name, the answer is also true for Japanese kana and Korean Hangul. Accented Latin
// letters don't count, since they have upper and lower case.
TEST_F(TGlobalTest, IsChinese_SeesLettersWithoutCase) {
  struct Case {
    const char* text;
    bool expected;
  };
  const Case cases[] = {
      {"Player_123", false}, {"Tiếng Việt", false}, {"Español ñ", false}, {"", false},
      {"Anna 李", true},      {"中文", true},         {"ひらがな", true},    {"한국어", true},
      {"\xE4\xB8", false},  // a cut-off ideograph is no letter
  };
  for (auto& c : cases) EXPECT_EQ(TGlobal::IsChinese(c.text), c.expected) << c.text;
}

// The UTC offset is added to the clock, so the result moves with the time zone: at +7 hours it is
// 25200 seconds ahead of real Unix time.
TEST_F(TGlobalTest, GetUnixTime_IsTheLocalWallClock) {
  Clock::Set(kNoon, 7 * 3600);
  EXPECT_EQ(TGlobal::GetUnixTime(), kNoon + 7 * 3600);
  Clock::Set(kNoon, -5 * 3600);
  EXPECT_EQ(TGlobal::GetUnixTime(), kNoon - 5 * 3600);
}

// SecondToHour lifts a nonzero span below a minute to a full one, so 30 s reads 00:01 while 0
// stays 00:00. Longer spans are cut, not rounded: 3:25:59 gives 03:25. SecondToMin drops whole
// hours, so 3661 s reads 01:01. The day field of SecondToDateTime is at least two digits wide and
// grows when needed.
TEST_F(TGlobalTest, TimeFormats) {
  struct Case {
    std::string got, expected;
  };
  const Case cases[] = {
      {TGlobal::SecondToHour(30, "hh\\:mm"), "00:01"},
      {TGlobal::SecondToHour(0, "hh\\:mm"), "00:00"},
      {TGlobal::SecondToHour(59.5f, "hh\\:mm\\:ss"), "00:01:00"},
      {TGlobal::SecondToHour(3 * 3600 + 25 * 60 + 59, "hh\\:mm"), "03:25"},
      {TGlobal::SecondToHour(26 * 3600, "hh\\:mm"), "02:00"},  // days are not shown
      {TGlobal::SecondToHour(26 * 3600, "d'd 'h'h'"), "1d 2h"},
      {TGlobal::SecondToMin(307), "05:07"},
      {TGlobal::SecondToMin(3600 + 61), "01:01"},
      {TGlobal::SecondToDateTime(86400 + 3600 + 61), "01d:01h:01m:01s"},
      {TGlobal::SecondToDateTime(0), "00d:00h:00m:00s"},
      {TGlobal::SecondToDateTime(100 * 86400 + 5), "100d:00h:00m:05s"},
  };
  for (auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST_F(TGlobalTest, RunNumberCount_ShowsEveryFrameAndEndsOnTarget) {
  std::vector<int> shown;
  std::vector<std::string> sounds;
  CoreHooks::playSound = [&](const std::string& s) { sounds.push_back(s); };
  auto show = [&](const std::string& s) { shown.push_back(std::stoi(s)); };

  // The target comes before the start value, so this counts down from 100 to 40.
  Forget(TGlobal::RunNumberCount(show, 40, 100, 0.75f));
  loop.RunSeconds(1.0);
  ASSERT_GT(shown.size(), 10u);
  EXPECT_EQ(shown.front(), 100);
  EXPECT_EQ(shown.back(), 40);
  // Sorted when read backwards means that the shown values never rise. Repeats are allowed, as
  // several frames can round to the same number.
  EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));
  EXPECT_TRUE(sounds.empty()) << "no sound counting down";

  shown.clear();
  Forget(TGlobal::RunNumberCount(show, 500, 0, 0));
  // No frame has run since the call, so a duration of zero has to finish synchronously and show
  // just the target.
  EXPECT_EQ(shown, std::vector<int>{500}) << "at once, in the same frame";
  EXPECT_TRUE(sounds.empty() == false && sounds[0] == "score_running");
}

TEST_F(TGlobalTest, GetShuffleList_DrawsWithoutRepetitionAndEmptiesTheSource) {
  struct Case {
    int count, maxValue;
    size_t drawn, left;
  };
  // A maximum of 0 means no limit, so all 20 items are drawn. A maximum of 12 takes 12 and leaves
  // 8 in the source, and one above the list size simply takes everything.
  const Case cases[] = {{5, 12, 5, 0}, {20, 0, 20, 0}, {20, 12, 12, 8}, {0, 12, 0, 0}, {3, 1, 1, 2}};
  for (auto& c : cases) {
    std::vector<int> list(c.count);
    std::iota(list.begin(), list.end(), 0);
    std::vector<int> drawn = TGlobal::GetShuffleList(list, c.maxValue);
    EXPECT_EQ(drawn.size(), c.drawn);
    EXPECT_EQ(list.size(), c.left);
    std::set<int> all(drawn.begin(), drawn.end());
    all.insert(list.begin(), list.end());
    // Drawn and remaining items are merged into a set. Its size equals the original count only if
    // nothing was lost, repeated or left behind in the source after being drawn.
    EXPECT_EQ(all.size(), static_cast<size_t>(c.count)) << "every item once";
  }
}

TEST_F(TGlobalTest, Shuffle_IsAPermutationThatMovesThings) {
  std::vector<int> list(30);
  std::iota(list.begin(), list.end(), 0);
  std::vector<int> shuffled = list;
  SufferList::Shuffle(shuffled);
  // A fair shuffle of 30 items returns the same order once in 30! runs, so this comparison is
  // dependable in practice.
  EXPECT_NE(shuffled, list);
  EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), list.begin()));
  std::vector<int> one{4};
  SufferList::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{4});
  std::vector<int> none;
  SufferList::Shuffle(none);
}

TEST_F(TGlobalTest, GenerateName_IsSyllablesWithACapitalFirstConsonant) {
  static const std::set<std::string> kConsonants{"b", "c", "d", "f", "g", "h", "j", "k", "l", "m", "n",
                                                 "p", "q", "r", "s", "sh", "zh", "t", "v", "w", "x"};
  static const std::set<std::string> kVowels{"a", "e", "i", "o", "u", "ae", "y"};
  // Splits a name back into (consonant, vowel) pairs; empty when it does not split.
  auto syllables = [](std::string name) -> int {
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Tries one- and two-letter pieces and backtracks, because a greedy match can run into a dead
    // end. For "shae", "sh" + "a" leaves a lone "e" and fails, then "sh" + "ae" reaches the end
    // and counts 1. A name that does not split gives -1, which no case accepts.
    std::function<int(size_t)> from = [&](size_t at) -> int {
      if (at == name.size()) return 0;
      for (size_t c = 1; c <= 2; ++c)
        for (size_t v = 1; v <= 2; ++v)
          if (at + c + v <= name.size() && kConsonants.count(name.substr(at, c)) && kVowels.count(name.substr(at + c, v)))
            if (int rest = from(at + c + v); rest >= 0) return rest + 1;
      return -1;
    };
    return from(0);
  };
  struct Case {
    int len;
    std::set<int> syllables;
  };
  // The requested length sets the number of syllables, not of letters: half the length rounded up,
  // and at least one. So 7 gives 4 syllables, while the text itself varies because some consonants
  // and vowels have two letters.
  const Case cases[] = {{0, {1}}, {2, {1}}, {3, {2}}, {6, {3}}, {7, {4}}, {8, {4}}, {9, {5}}};
  for (auto& c : cases) {
    for (int i = 0; i < 20; ++i) {
      std::string name = TGlobal::GenerateName(c.len);
      EXPECT_TRUE(c.syllables.count(syllables(name))) << name << " from " << c.len;
      EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
      // A second capital is legal only when the first consonant is a two-letter one, which is
      // raised as a whole.
      if (name.size() > 1 && std::isupper(static_cast<unsigned char>(name[1]))) {
        EXPECT_TRUE(name.substr(0, 2) == "SH" || name.substr(0, 2) == "ZH") << name;
      }
    }
  }
}

TEST_F(TGlobalTest, GetRandomName_UsesTheNameListsOrMakesOneUp) {
  EXPECT_GE(TGlobal::GetRandomName(true).size(), 2u);  // nothing loaded: made up

  // Either of the first two lists supplies the first name and the third the last name. With one
  // entry in each, only two results are possible, and 40 draws make it all but certain that both
  // appear.
  Names names{{"Tom"}, {"Ann"}, {"Lee"}};
  CoreHooks::usernames = [&] { return &names; };
  std::set<std::string> seen;
  for (int i = 0; i < 40; ++i) seen.insert(TGlobal::GetRandomName(true));
  EXPECT_EQ(seen, (std::set<std::string>{"Tom Lee", "Ann Lee"}));
  for (int i = 0; i < 10; ++i) EXPECT_NE(TGlobal::GetRandomName(false).find_first_of(' '), 0u);

  // With no last names the first name stands alone, without a trailing space, and the empty second
  // list must never be picked from.
  Names onlyBoys{{"Tom"}, {}, {}};
  CoreHooks::usernames = [&] { return &onlyBoys; };
  for (int i = 0; i < 10; ++i) EXPECT_EQ(TGlobal::GetRandomName(true), "Tom");
}

TEST_F(TGlobalTest, RemoveDuplicateVector_KeepsMidpointsOfFarPairsAndTheLastPoint) {
  struct Case {
    std::vector<Vec2> in, out;
  };
  // Points are taken two at a time. In the first case (0,0) and (1,0) are far apart and become
  // (0.5,0), while (2,0) and (2.01,0) nearly coincide and keep the first. The final point is kept
  // as it is, even when its pair has already given a midpoint.
  const Case cases[] = {
      {{{0, 0}, {1, 0}, {2, 0}, {2.01f, 0}, {5, 5}}, {{0.5f, 0}, {2, 0}, {5, 5}}},
      {{{0, 0}, {2, 2}}, {{1, 1}, {2, 2}}},
      {{{3, 3}}, {{3, 3}}},
      {{}, {}},
  };
  for (auto& c : cases) EXPECT_EQ(TGlobal::RemoveDuplicateVector(c.in), c.out);
  EXPECT_TRUE(Logged("First length 5"));
}

// The panel is asked for at each call, not once, so output stops as soon as it disappears. With no
// hook installed nothing is written either.
TEST_F(TGlobalTest, Pray_WritesOnlyWhileTheDeveloperPanelExists) {
  Pray::Log("hidden line");
  Pray::LogError("hidden error");
  bool panel = true;
  CoreHooks::developerPanelExists = [&] { return panel; };
  Pray::Log("shown line");
  Pray::Log("level", 4);
  Pray::LogWarning("shown warning");
  panel = false;
  Pray::Log("hidden again");
  EXPECT_FALSE(Logged("hidden"));
  EXPECT_TRUE(Logged("shown line"));
  EXPECT_TRUE(Logged("level=4"));
  EXPECT_TRUE(Logged("shown warning"));
}

// The first read invents a name and stores it under USER_NAME, so a second read has to return the
// same one instead of drawing again.
TEST_F(TGlobalTest, UserName_IsMadeUpOnceAndKept) {
  std::string first = UserInfo::UserName;
  ASSERT_EQ(first.rfind("Player_", 0), 0u);
  // The seven characters of "Player_" are skipped to reach the number.
  int number = std::stoi(first.substr(7));
  EXPECT_GE(number, 100);
  EXPECT_LE(number, 998);
  EXPECT_EQ(prefs().GetString("USER_NAME"), first);
  EXPECT_EQ(UserInfo::UserName.Get(), first);
  UserInfo::UserName = "Mai";
  EXPECT_EQ(UserInfo::UserName.Get(), "Mai");

  EXPECT_EQ(UserInfo::avatar.Get(), "1");
  UserInfo::avatar = "12";
  EXPECT_EQ(prefs().GetString("USER_AVATAR"), "12");
}

// An empty component that serves as the owner of the flight, whose lifetime the next two tests
// depend on.
struct Host : Component {};

TEST_F(TGlobalTest, FlyToTarget_MovesAlongTheCurveAndCallsBackWhereItStopped) {
  GameObject* coin = GameObject::Create("coin");
  Host* host = GameObject::Create("host")->AddComponent<Host>();
  std::vector<std::string> sounds;
  CoreHooks::playSound = [&](const std::string& s) { sounds.push_back(s); };
  int arrived = 0;
  std::vector<Vec2> path;
  TGlobal::FlyToTarget(coin, {0, 0}, {4, 2}, 0.5f, [&] { ++arrived; }, false, true, host);
  // Stops at arrival, so the path ends with the position at the callback. The limit of 60 frames
  // keeps a flight that never arrives from hanging the test.
  for (int i = 0; i < 60 && !arrived; ++i) {
    loop.RunFrame();
    path.push_back(coin->transform().position());
  }
  EXPECT_EQ(arrived, 1);
  EXPECT_EQ(sounds, std::vector<std::string>{"bullet_fly"});
  ASSERT_GE(path.size(), 10u);
  // Halfway it passes the bent middle point (x - 1.5, y + 0.5 of the straight line).
  Vec2 middle = path[path.size() / 2 - 1];
  // The straight line's middle is (2,1), and the bend moves it to (0.5,1.5). The wide tolerance
  // covers the sampled frame not falling exactly on the half.
  EXPECT_NEAR(middle.x, 0.5f, 0.35f);
  EXPECT_NEAR(middle.y, 1.5f, 0.35f);
  EXPECT_LT(Vec2::Distance(path.back(), {4, 2}), 0.1f);
}

TEST_F(TGlobalTest, FlyToTarget_StopsWithItsHost) {
  GameObject* coin = GameObject::Create("coin");
  Host* host = GameObject::Create("host")->AddComponent<Host>();
  int arrived = 0;
  TGlobal::FlyToTarget(coin, {0, 0}, {4, 2}, 0.5f, [&] { ++arrived; }, true, false, host);
  loop.RunFrame();
  // The coin survives and only the host goes, so the flight is tied to the host's life and the
  // callback is dropped for good.
  Destroy(host->gameObject());
  loop.RunSeconds(1);
  EXPECT_EQ(arrived, 0);
}

// A texture from rows of '#' (opaque) and '.' (clear).
std::shared_ptr<render::Texture> Picture(std::vector<std::string> rows) {
  // The first string sets the width and becomes y = 0. Clear cells are not written, so they rely
  // on a new texture starting out transparent.
  auto t = render::Texture::Create(int(rows[0].size()), int(rows.size()));
  for (int y = 0; y < int(rows.size()); ++y)
    for (int x = 0; x < int(rows[y].size()); ++x)
      if (rows[y][x] == '#') t->SetPixel(x, y, {200, 10, 10, 255});
  return t;
}
// The reverse of Picture: any nonzero alpha counts as opaque and the colour is ignored.
std::vector<std::string> Rows(const render::Texture& t) {
  std::vector<std::string> rows(t.height(), std::string(t.width(), '.'));
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x)
      if (t.GetPixel(x, y).a) rows[y][x] = '#';
  return rows;
}

// In the first case the opaque pixels span 1 to 2 on both axes, and the result runs from 0 to 2:
// one clear line before them and none after. A picture that is opaque up to its edge has no such
// line to keep, so it stays 2x2.
TEST_F(TGlobalTest, Crop_KeepsOneClearRowAndColumnAtTheLowEdges) {
  struct Case {
    std::vector<std::string> in, out;
  };
  const Case cases[] = {
      {{".....", "..#..", ".##..", "....."}, {"...", "..#", ".##"}},
      {{"......", "......", "...#..", "......"}, {"..", ".#"}},
      {{"##", "##"}, {"##", "##"}},
      {{"...", "..."}, {"...", "..."}},  // nothing to keep: left whole
  };
  for (auto& c : cases) EXPECT_EQ(Rows(*TGlobal::Crop(*Picture(c.in))), c.out);
}

TEST_F(TGlobalTest, ScaleTexture_SamplesBilinearly) {
  auto source = render::Texture::Create(2, 1);
  source->SetPixel(0, 0, {0, 0, 0, 255});
  source->SetPixel(1, 0, {200, 100, 0, 255});
  auto scaled = TGlobal::ScaleTexture(*source, 4, 2);
  ASSERT_EQ(scaled->width(), 4);
  ASSERT_EQ(scaled->height(), 2);
  std::vector<int> reds;
  for (int x = 0; x < 4; ++x) reds.push_back(scaled->GetPixel(x, 1).r);
  // Target column x reads the source at x * 2 / 4 - 0.5, which is -0.5, 0, 0.5 and 1. The first is
  // clamped to the edge, and the third blends 0 and 200 into 100.
  EXPECT_EQ(reds, (std::vector<int>{0, 0, 100, 200}));
  EXPECT_EQ(scaled->GetPixel(2, 0).g, 50);
}

TEST_F(TGlobalTest, RectTransformExtensions_SetTheVerticalOffsets) {
  auto* rect = GameObject::Create("bar")->AddComponent<ui::RectTransform>();
  // The anchors stretch over the whole parent, so the offsets are margins from its edges.
  rect->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  RectTransformExtensions::SetTop(*rect, 40);
  RectTransformExtensions::SetBottom(*rect, 25);
  // The top margin is stored negated because offsetMax is measured upwards from the top edge,
  // whereas the bottom margin keeps its sign.
  EXPECT_FLOAT_EQ(rect->offsetMax().y, -40);
  EXPECT_FLOAT_EQ(rect->offsetMin().y, 25);
  EXPECT_FLOAT_EQ(rect->offsetMin().x, 0);
  EXPECT_FALSE(TGlobal::IsPointerOverUIObject());
}

}  // namespace
