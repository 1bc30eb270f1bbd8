/*
 * Reads JSON text into the records declared in namespace content, then checks the record and the
 * log lines that the read produced. The field macros tie those records to JSON keys, and FromText,
 * FromWrappedText and nlohmann's own get all fill them by the same lenient rules. A LogCapture has
 * to be alive before the read it judges, because it gathers only what is logged during its
 * lifetime. Parse, WrapValues and the number functions are also tested alone, and the final test
 * repeats number work under a locale with a decimal comma.
 */
#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>

#include "engine/net/IoTestSupport.h"

namespace content {
// Shapes like the game's content records.
struct Lang {
  // Member order matters to the round-trip test, which fills a Lang by position: {"Rose", "Hoa
  // hồng", "玫瑰"} lands in en, vi and zh.
  std::string en, vi, zh;
};
BQ_JSON_FIELDS(Lang, en, vi, zh)

struct Score {
  std::string id;
  std::string score;  // text number
};
BQ_JSON_FIELDS(Score, id, score)

enum class Kind { None = 0, Hair = 1, Dress = 2 };

// Holds one member for each kind of target the reader converts to. The zero initialisers are part
// of the test: a missing, blank or badly typed field has to leave them as they are.
struct Item {
  std::string id;
  Lang name;
  std::string price;  // text number
  int level = 0;
  // Must be read without passing through a double: the test value 9007199254740993 is 2^53 + 1,
  // which a double would round to 9007199254740992.
  int64_t big = 0;
  // Takes 0 to 255, so 300 and -1 have to be refused instead of wrapping to 44 and 255.
  uint8_t small = 0;
  float ratio = 0;
  double exact = 0;
  bool isCash = false;
  Kind kind = Kind::None;
  std::vector<std::string> tags;
  std::vector<Score> styles;
  std::map<std::string, int> counts;
  std::optional<int> maybe;
};
BQ_JSON_FIELDS(Item, id, name, price, level, big, small, ratio, exact, isCash, kind, tags, styles, counts, maybe)

struct Items {
  // The name has to be values, since WrapValues puts a bare top-level array under that key. Error
  // paths such as values[1].styles[1].id begin with it too.
  std::vector<Item> values;
};
BQ_JSON_FIELDS(Items, values)
}  // namespace content

namespace json = engine::json;
using content::Item;

namespace {

// The unknown keys hold a nested object and a plain number, so both shapes must be skipped.
// Neither missing nor unknown keys count as problems, hence the empty log at the end.
TEST(JsonRecord, MissingFieldsStayEmptyAndUnknownKeysAreIgnored) {
  iotest::LogCapture log;
  auto item = json::FromText<Item>(R"({"id":"a1","unknown":{"deep":[1,2]},"extra":5})", "items.json");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->id, "a1");
  EXPECT_EQ(item->price, "");
  EXPECT_EQ(item->level, 0);
  EXPECT_FALSE(item->isCash);
  EXPECT_TRUE(item->tags.empty());
  EXPECT_TRUE(item->styles.empty());
  EXPECT_FALSE(item->maybe);
  EXPECT_EQ(item->name.en, "");
  EXPECT_TRUE(log.Lines().empty());
}

// Each row is read into a fresh Item, so a 0 or an empty string after a warning shows that the bad
// value was dropped. Whole numbers may come in decimal form: "3.0" reads as 3, while 2.5 is
// refused because it would lose its fraction. 3000000000 is refused because an int ends at
// 2147483647.
TEST(JsonRecord, FieldsReadAcrossLooseTypes) {
  struct Case {
    const char* json;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*check)(const Item&);
    // Compared with whether anything at all was logged, so false also demands silence.
    bool warns;
  };
  const Case cases[] = {
      // text numbers that come as numbers
      {R"({"price":120})", [](const Item& i) { EXPECT_EQ(i.price, "120"); }, false},
      {R"({"price":1.5})", [](const Item& i) { EXPECT_EQ(i.price, "1.5"); }, false},
      {R"({"price":-3})", [](const Item& i) { EXPECT_EQ(i.price, "-3"); }, false},
      {R"({"price":"0"})", [](const Item& i) { EXPECT_EQ(i.price, "0"); }, false},
      // numbers that come as text
      {R"({"level":"12"})", [](const Item& i) { EXPECT_EQ(i.level, 12); }, false},
      {R"({"level":" 7 "})", [](const Item& i) { EXPECT_EQ(i.level, 7); }, false},
      {R"({"level":"3.0"})", [](const Item& i) { EXPECT_EQ(i.level, 3); }, false},
      {R"({"level":4.0})", [](const Item& i) { EXPECT_EQ(i.level, 4); }, false},
      {R"({"ratio":"0.25"})", [](const Item& i) { EXPECT_FLOAT_EQ(i.ratio, 0.25f); }, false},
      {R"({"ratio":2})", [](const Item& i) { EXPECT_FLOAT_EQ(i.ratio, 2.f); }, false},
      {R"({"exact":"1e3"})", [](const Item& i) { EXPECT_EQ(i.exact, 1000.0); }, false},
      {R"({"big":"9007199254740993"})", [](const Item& i) { EXPECT_EQ(i.big, 9007199254740993LL); }, false},
      {R"({"isCash":"true"})", [](const Item& i) { EXPECT_TRUE(i.isCash); }, false},
      {R"({"isCash":1})", [](const Item& i) { EXPECT_TRUE(i.isCash); }, false},
      {R"({"kind":2})", [](const Item& i) { EXPECT_EQ(i.kind, content::Kind::Dress); }, false},
      {R"({"kind":"1"})", [](const Item& i) { EXPECT_EQ(i.kind, content::Kind::Hair); }, false},
      {R"({"maybe":5})", [](const Item& i) { EXPECT_EQ(i.maybe, 5); }, false},
      {R"({"counts":{"a":1,"b":"2"}})", [](const Item& i) { EXPECT_EQ(i.counts, (std::map<std::string, int>{{"a", 1}, {"b", 2}})); }, false},
      // blanks and nulls read as missing
      {R"({"level":"","ratio":"  ","price":null,"tags":null})", [](const Item& i) { EXPECT_EQ(i.level, 0); EXPECT_EQ(i.ratio, 0.f); }, false},
      // wrong types: logged, the default stays, nothing throws
      {R"({"level":"abc"})", [](const Item& i) { EXPECT_EQ(i.level, 0); }, true},
      {R"({"level":2.5})", [](const Item& i) { EXPECT_EQ(i.level, 0); }, true},
      {R"({"level":[1]})", [](const Item& i) { EXPECT_EQ(i.level, 0); }, true},
      {R"({"level":3000000000})", [](const Item& i) { EXPECT_EQ(i.level, 0); }, true},
      {R"({"small":300})", [](const Item& i) { EXPECT_EQ(i.small, 0); }, true},
      {R"({"small":-1})", [](const Item& i) { EXPECT_EQ(i.small, 0); }, true},
      {R"({"ratio":"1,5"})", [](const Item& i) { EXPECT_EQ(i.ratio, 0.f); }, true},
      {R"({"price":{"v":1}})", [](const Item& i) { EXPECT_EQ(i.price, ""); }, true},
      {R"({"price":true})", [](const Item& i) { EXPECT_EQ(i.price, ""); }, true},
      {R"({"isCash":"maybe"})", [](const Item& i) { EXPECT_FALSE(i.isCash); }, true},
      {R"({"tags":"a,b"})", [](const Item& i) { EXPECT_TRUE(i.tags.empty()); }, true},
      {R"({"name":"Rose"})", [](const Item& i) { EXPECT_EQ(i.name.en, ""); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // Made anew for each row, so that a line logged by an earlier row cannot satisfy this one.
    iotest::LogCapture log;
    auto item = json::FromText<Item>(c.json, "items.json");
    // Holds for the warning rows as well: a field of the wrong type costs that field, not the
    // record.
    ASSERT_TRUE(item);
    c.check(*item);
    EXPECT_EQ(!log.Lines().empty(), c.warns);
  }
}

// The fault sits in item "b", in the id of its second style, where a list stands in place of text.
// The score 9 beside it must still arrive, turned into the text "9".
TEST(JsonRecord, AWrongTypeDeepInsideIsLoggedWithItsPathAndTheRestIsRead) {
  iotest::LogCapture log;
  auto items = json::FromWrappedText<content::Items>(
      R"([{"id":"a","styles":[{"id":"s1","score":"5"}]},
          {"id":"b","styles":[{"id":"s2","score":"7"},{"id":["bad"],"score":9}]}])",
      "Assets/cms_ry58/items.json");
  ASSERT_TRUE(items);
  ASSERT_EQ(items->values.size(), 2u);
  EXPECT_EQ(items->values[1].id, "b");
  ASSERT_EQ(items->values[1].styles.size(), 2u);
  EXPECT_EQ(items->values[1].styles[1].id, "");
  EXPECT_EQ(items->values[1].styles[1].score, "9");
  // The second argument of FromWrappedText comes back word for word as the prefix, followed by the
  // path from the wrapped root. A count of 1 also rules out a repeated report.
  EXPECT_EQ(log.Count("Assets/cms_ry58/items.json: values[1].styles[1].id: expected text, got a list"), 1)
      << (log.Lines().empty() ? "" : log.Lines()[0]);
}

TEST(JsonRecord, ABrokenFileFloodsTheLogAtMostTwentyLines) {
  std::string text = "[";
  // Adds a comma before each record except the first, which gives a valid array of 50 records with
  // one bad level apiece.
  for (int i = 0; i < 50; ++i) text += std::string(i ? "," : "") + R"({"level":"x"})";
  text += "]";
  iotest::LogCapture log;
  auto items = json::FromWrappedText<content::Items>(text, "levels.json");
  ASSERT_TRUE(items);
  // The cap applies to logging alone; reading goes on to the last record.
  EXPECT_EQ(items->values.size(), 50u);
  // Twenty detailed lines and one closing line make 21, and the closing line accounts for the
  // other 50 - 20 = 30 problems.
  EXPECT_EQ(log.Lines().size(), 21u);
  EXPECT_EQ(log.Count("30 more problems not shown"), 1);
}

// Here nothing is returned, unlike a bad field inside a record. Text that fails to parse,
// including empty text and bytes that are not UTF-8, is reported apart from valid JSON whose top
// level is not an object.
TEST(JsonRecord, TextThatIsNotARecordGivesNothingAndALogLine) {
  struct Case { const char* text; const char* logged; };
  const Case cases[] = {
      {"", "not JSON"},
      {"{\"id\": ", "not JSON"},
      {"{\"id\":\"a\"} trailing", "not JSON"},
      {"[1,2]", "expected an object at the top, got a list"},
      {"\"text\"", "expected an object at the top, got text"},
      {"\xff\xfe{}", "not JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    iotest::LogCapture log;
    EXPECT_FALSE(json::FromText<Item>(c.text, "broken.json"));
    EXPECT_EQ(log.Count(std::string("broken.json: ") + c.logged), 1) << (log.Lines().empty() ? "" : log.Lines()[0]);
  }
}

TEST(JsonParse, ErrorsComeBackWithAPositionNotAsExceptions) {
  auto bad = json::Parse("{\"a\": [1, 2,, 3]}");
  EXPECT_FALSE(bad.ok());
  // Columns count from one: in this text the opening bracket is column 7 and the second of the two
  // commas is column 13.
  EXPECT_NE(bad.error.find("column 13"), std::string::npos) << bad.error;
  // A failed parse hands back null, not the part that was read before the error.
  EXPECT_TRUE(bad.value.is_null());
  auto good = json::Parse(" {\"a\": [1]} ");
  EXPECT_TRUE(good.ok());
  EXPECT_EQ(good.value["a"][0], 1);
}

TEST(JsonParse, WrapValuesMakesAnArrayFileReadable) {
  EXPECT_EQ(json::WrapValues("[1,2]"), "{\"values\":[1,2]}");
  // The blanks and the newline around the array must not disturb the wrapped result.
  auto parsed = json::Parse(json::WrapValues(" [ {\"id\": \"x\"} ]\n"));
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed.value["values"][0]["id"], "x");
  // tasks.json holds an object; the wrapping works the same.
  EXPECT_EQ(json::Parse(json::WrapValues("{\"version\":\"3\"}")).value["values"]["version"], "3");
}

// nlohmann's own conversion would throw on a number where a string is expected. Going through get
// must give the lenient result instead: 5 becomes "5", and the bad level is logged and stays 0.
TEST(JsonRecord, NlohmannGetUsesTheTolerantReader) {
  iotest::LogCapture log;
  auto v = json::Value::parse(R"({"id": 5, "level": "x"})");
  Item item;
  EXPECT_NO_THROW(item = v.get<Item>());
  EXPECT_EQ(item.id, "5");
  EXPECT_EQ(item.level, 0);
  EXPECT_EQ(log.Count("level: expected a whole number"), 1);
}

// Item has no equality operator, so the test writes the copy again and compares the two texts,
// which covers all written fields in one step.
TEST(JsonRecord, WritingAndReadingBackKeepsEveryField) {
  Item a;
  // The quote inside the text shows that the writer escapes strings.
  a.id = "it\"em";
  a.name = {"Rose", "Hoa hồng", "玫瑰"};
  a.price = "1.5";
  a.level = -4;
  // This is 1099511627776, too large for 32 bits, so a narrowing step on the way would show.
  a.big = 1LL << 40;
  a.small = 200;
  a.ratio = 0.75f;
  // Unlike 0.75, 0.1 has no exact binary form, so it survives only if enough digits are written.
  a.exact = 0.1;
  a.isCash = true;
  a.kind = content::Kind::Hair;
  a.tags = {"x", "y"};
  a.styles = {{"s", "3"}};
  a.counts = {{"k", 2}};
  a.maybe = 9;
  std::string text = json::ToText(a);
  auto b = json::FromText<Item>(text, "roundtrip");
  ASSERT_TRUE(b);
  EXPECT_EQ(json::ToText(*b), text);
  EXPECT_EQ(b->name.vi, "Hoa hồng");
  EXPECT_EQ(b->exact, 0.1);
  EXPECT_EQ(json::Parse(text).value["price"], "1.5");  // text numbers stay text
  Item empty;
  EXPECT_TRUE(json::Parse(json::ToText(empty)).value["maybe"].is_null());
}

// The whole text has to be a number, apart from blanks around it. "1,5" gives nothing instead of
// stopping at the comma with 1, and "1e400" gives nothing instead of infinity. The words inf and
// nan and the hex form are refused as well, although strtod accepts them.
TEST(JsonNumber, ParsesDecimalsWithAPointOnly) {
  struct Case { const char* text; std::optional<double> value; };
  const Case cases[] = {
      {"1.5", 1.5}, {"120", 120}, {"0", 0}, {"-0.25", -0.25}, {"+3", 3}, {" 2 ", 2}, {"\t4.5\n", 4.5},
      {"1e3", 1000}, {".5", 0.5}, {"1.", 1},
      {"", std::nullopt}, {"  ", std::nullopt}, {"1,5", std::nullopt}, {"475,5", std::nullopt},
      {"abc", std::nullopt}, {"1.5x", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
      {"1e400", std::nullopt}, {"--1", std::nullopt}, {"+-1", std::nullopt}, {"1 2", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(json::ParseDouble(c.text), c.value) << "\"" << c.text << "\"";
}

// The upper edge is exact: 9223372036854775807 is read, and one more gives nothing instead of
// wrapping. "1.0" is refused here, although an int field of a record accepts "3.0".
TEST(JsonNumber, ParsesWholeNumbers) {
  struct Case { const char* text; std::optional<int64_t> value; };
  const Case cases[] = {
      {"0", 0}, {"-7", -7}, {"+7", 7}, {" 42 ", 42}, {"9223372036854775807", INT64_MAX},
      {"9223372036854775808", std::nullopt}, {"1.0", std::nullopt}, {"", std::nullopt}, {"12a", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(json::ParseInt(c.text), c.value) << "\"" << c.text << "\"";
}

TEST(JsonNumber, OrThrowNamesTheText) {
  EXPECT_EQ(json::ParseDoubleOrThrow("2.5"), 2.5);
  try {
    json::ParseDoubleOrThrow("12,5");
    // Reached only when the call returns normally, which would otherwise let the test pass without
    // checking the message.
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("12,5"), std::string::npos);
  }
}

TEST(JsonNumber, FormatsShortestWithAPoint) {
  EXPECT_EQ(json::FormatNumber(120), "120");
  EXPECT_EQ(json::FormatNumber(1.5), "1.5");
  EXPECT_EQ(json::FormatNumber(0.1), "0.1");
  EXPECT_EQ(json::FormatNumber(-2.25), "-2.25");
  // One third has no short decimal form, so this checks that the text carries enough digits to
  // give back the very same double.
  EXPECT_EQ(json::ParseDouble(json::FormatNumber(1.0 / 3)), 1.0 / 3);
}

// Switches the C locale to one with a decimal comma: the system's German one, or one compiled
// from the system's locale sources into a temp folder.
class CommaLocale {
 public:
  // Tries the installed locales first and compiles one only if none loads. On each path that
  // fails, active_ stays false and the test using it is skipped.
  CommaLocale() {
    // A null name queries the locale without changing it. The result is copied because later
    // setlocale calls may overwrite the returned buffer.
    saved_ = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
      if (std::setlocale(LC_ALL, name)) {
        Done();
        return;
      }
    if (!std::filesystem::exists("/usr/share/i18n/locales/de_DE")) return;
    std::string cmd = "localedef -i de_DE -f UTF-8 " + (dir_.path() / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
    // localedef can return non-zero for mere warnings and still write its output, so this gives up
    // only when the output is absent too.
    if (std::system(cmd.c_str()) != 0 && !std::filesystem::exists(dir_.path() / "de_DE.UTF-8")) return;
    const char* old = std::getenv("LOCPATH");
    // Copied before setenv runs, since changing the variable can invalidate the pointer from
    // getenv.
    if (old) oldLocpath_ = old;
    hadLocpath_ = old != nullptr;
    // LOCPATH makes glibc look for locales in the temp folder, where the name de_DE.UTF-8 now
    // exists.
    setenv("LOCPATH", dir_.str().c_str(), 1);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8")) Done();
  }
  ~CommaLocale() {
    // Runs before dir_ is destroyed, so the process has left the compiled locale by the time its
    // folder is removed.
    std::setlocale(LC_ALL, saved_.c_str());
    if (hadLocpath_) setenv("LOCPATH", oldLocpath_.c_str(), 1);
    else unsetenv("LOCPATH");
  }
  bool active() const { return active_; }

 private:
  // Asks the C library for the decimal point in force instead of relying on the locale's name.
  void Done() { active_ = std::localeconv()->decimal_point[0] == ','; }
  iotest::TempDir dir_;
  std::string saved_, oldLocpath_;
  bool hadLocpath_ = false, active_ = false;
};

TEST(JsonNumber, APointStaysTheDecimalPointUnderACommaLocale) {
  CommaLocale locale;
  if (!locale.active()) GTEST_SKIP() << "no locale with a decimal comma could be made here";
  // The locale really bites: the C library now stops at the point.
  char* end = nullptr;
  EXPECT_EQ(std::strtod("1.5", &end), 1.0);
  EXPECT_EQ(json::ParseDouble("1.5"), 1.5);
  EXPECT_EQ(json::ParseDouble("1,5"), std::nullopt);
  EXPECT_EQ(json::FormatNumber(2.75), "2.75");
  // Covers two directions in one read: the text "0.5" becomes a float, and the number 0.125
  // becomes text.
  auto item = json::FromText<Item>(R"({"ratio":"0.5","price":0.125})", "items.json");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->ratio, 0.5f);
  EXPECT_EQ(item->price, "0.125");
  EXPECT_NE(json::ToText(*item).find("\"ratio\":0.5"), std::string::npos) << json::ToText(*item);
}

}  // namespace
