// Saved values as text, the way scripts compare them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/net/IoTestSupport.h"
#include "engine/prefs/Prefs.h"

using namespace engine;

namespace {

TEST(PrefsText, EachKindReadsAsItsTextAndDamagedRowsAsTheirColumn) {
  iotest::TempDir dir;
  {
    auto p = Prefs::OpenAt(dir.str());
    p->SetInt("lock", 5);
    p->SetInt("big", -9007199254740993);
    p->SetFloat("volume", 0.1f);
    p->SetFloat("whole", 2.f);
    p->SetString("name", "Ann Lee");
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / Prefs::kFileName).c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "INSERT INTO prefs VALUES('wrong', 'int', 'abc'); INSERT INTO prefs VALUES('none', 'float', NULL);",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  iotest::LogCapture log;
  auto p = Prefs::OpenAt(dir.str());
  struct Case {
    const char* key;
    const char* kind;
    const char* text;
  };
  const Case cases[] = {{"lock", "int", "5"},         {"big", "int", "-9007199254740993"}, {"volume", "float", "0.1"},
                        {"whole", "float", "2"},      {"name", "string", "Ann Lee"},       {"wrong", "int", "abc"},
                        {"none", "float", "null"}};
  for (const auto& c : cases) {
    auto v = p->GetAsText(c.key);
    ASSERT_TRUE(v) << c.key;
    EXPECT_EQ(v->kind, c.kind) << c.key;
    EXPECT_EQ(v->text, c.text) << c.key;
  }
  EXPECT_FALSE(p->GetAsText("missing"));
  EXPECT_EQ(log.Count("using the default"), 0);  // reading as text is not reading as a kind
}

}  // namespace
