// The first-launch language, locales, content texts and the change notification.
#include <cstdlib>

#include "BootTestKit.h"
#include "core/MyLocalVariable.h"
#include "engine/ui/Ui.h"

using namespace boottest;

namespace {
using Lang = LanguageLoader::Language;

// Checks how the game's language is chosen and how a change spreads. The choice starts from the
// environment on a first launch, is kept as a code in Configs::CurrentLanguage, and is matched to
// a locale by LoadLang or ApplyLanguage, which then raise languageChanged for labels and other
// listeners. Most cases create a bare LanguageLoader with locales set by hand; those about the
// language list boot to the map first. Configs, the locale settings and the environment are shared
// by the whole process, so the cases set the values they depend on.
struct EnvGuard {
  EnvGuard() {
    for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"})
      if (const char* s = std::getenv(v)) saved.push_back({v, s});
  }
  // All three are cleared first, so a variable that was unset before the test ends up unset again
  // and does not keep the test's value.
  ~EnvGuard() {
    for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(v);
    for (auto& [k, v] : saved) setenv(k.c_str(), v.c_str(), 1);
  }
  // Holds copies, because the pointers from getenv may not outlive the setenv and unsetenv calls
  // in the test.
  std::vector<std::pair<std::string, std::string>> saved;
};

// The order matters, as the tests compare indexes: en 0, vi 1, zh 2, pt 3, fr 4, es 5. The code in
// brackets at the end of each name is what a stored language is matched with.
void SixLocales() {
  LocalizationSettings::SetLoaded({{"en", "English (en)"}, {"vi", "Tiếng Việt (vi)"}, {"zh", "中文 (简体) (zh)"},
                                   {"pt", "Português (pt)"}, {"fr", "Français (fr)"}, {"es", "Español (es)"}},
                                  {{"Common", {{"txt_ok", {{"en", "OK"}, {"vi", "Đồng ý"}}}}}});
}
}  // namespace

// LC_ALL outranks LANG: "vi_VN" over "en_US.UTF-8" gives vi, and "C" over "vi_VN.UTF-8" gives en.
// Another language, such as French, becomes English, and a bare "vi" without a region is enough.
TEST_F(BootTest, CheckSystemLanguage_OnlyVietnameseIsTakenOver) {
  EnvGuard env;
  struct Case {
    const char* lcAll;
    const char* lang;
    const char* stored;
    Lang current;
  };
  const Case cases[] = {
      {nullptr, "vi_VN.UTF-8", "vi", Lang::VI}, {nullptr, "fr_FR.UTF-8", "en", Lang::EN},
      {"vi_VN", "en_US.UTF-8", "vi", Lang::VI}, {"C", "vi_VN.UTF-8", "en", Lang::EN},
      {nullptr, nullptr, "en", Lang::EN},       {nullptr, "vi", "vi", Lang::VI},
  };
  auto* loader = engine::GameObject::Create("ll")->AddComponent<LanguageLoader>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " / " + (c.lang ? c.lang : "-"));
    for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(v);
    if (c.lcAll) setenv("LC_ALL", c.lcAll, 1);
    if (c.lang) setenv("LANG", c.lang, 1);
    // Makes each row a first launch; otherwise kFirstTimeKey from the row before would stop the
    // check.
    engine::Prefs::Get().DeleteAll();
    // No row expects ZH, so a call that left the language alone would show.
    loader->currentLanguage = Lang::ZH;
    loader->CheckSystemLanguage();
    EXPECT_EQ(Configs::CurrentLanguage.Get(), c.stored);
    EXPECT_EQ(loader->currentLanguage, c.current);
    EXPECT_TRUE(engine::Prefs::Get().HasKey(LanguageLoader::kFirstTimeKey));
  }
  // Only the first launch looks at the device.
  setenv("LC_ALL", "vi_VN", 1);
  // The last row left kFirstTimeKey set, so the Vietnamese device setting must not replace this
  // choice.
  Configs::CurrentLanguage = "fr";
  loader->CheckSystemLanguage();
  EXPECT_EQ(Configs::CurrentLanguage.Get(), "fr");
}

TEST_F(BootTest, LoadLangAndApplyLanguage_FindTheLocaleByTheNamesLastWord) {
  SixLocales();
  auto* loader = engine::GameObject::Create("ll")->AddComponent<LanguageLoader>();
  struct Case {
    const char* code;
    bool boot;
    int locale;
    Lang current;
  };
  const Case cases[] = {
      {"vi", true, 1, Lang::VI},   {"zh", true, 2, Lang::ZH},  {"es", false, 5, Lang::ES},
      {"xx", true, 0, Lang::EN},   // boot: the first locale; the language stays
      {"xx", false, 1, Lang::EN},  // a choice: the second locale
      {"de", false, 1, Lang::EN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + (c.boot ? " at boot" : " chosen"));
    loader->currentLanguage = Lang::EN;
    // No row expects locale 3, so the index found afterwards was selected by the call under test.
    LocalizationSettings::SelectLocale(3);
    Configs::CurrentLanguage = c.code;
    int raised = 0;
    int id = loader->languageChanged.AddListener([&] { ++raised; });
    // The two calls differ for an unknown code: "xx" selects locale 0 at boot but locale 1 when
    // chosen, and currentLanguage stays EN in both cases.
    if (c.boot) loader->LoadLang();
    else loader->ApplyLanguage();
    loader->languageChanged.RemoveListener(id);
    EXPECT_EQ(LocalizationSettings::SelectedLocale(), c.locale);
    EXPECT_EQ(loader->currentLanguage, c.current);
    EXPECT_EQ(raised, 1);  // raised even when nothing changed
  }
  Configs::CurrentLanguage = "vi";
  loader->LoadLang();
  EXPECT_EQ(LocalizationSettings::GetString("Common", "txt_ok"), "Đồng ý");
  // A missing key gives nullopt, which a caller can tell apart from a text that is empty.
  EXPECT_EQ(LocalizationSettings::GetString("Common", "txt_missing"), std::nullopt);
}

TEST_F(BootTest, GetLocalizeString_FallsBackToEnglishExceptForVietnamese) {
  auto* loader = engine::GameObject::Create("ll")->AddComponent<LanguageLoader>();
  // Just French and English are filled in. Chinese, Portuguese and Spanish therefore show "Hello",
  // while Vietnamese shows its own empty text.
  RyLanguage text{"", "", "Bonjour", "", "", "Hello"};  // zh, pt, fr, es, vi, en
  struct Case {
    Lang lang;
    const char* shown;
  };
  for (Case c : {Case{Lang::EN, "Hello"}, Case{Lang::VI, ""}, Case{Lang::ZH, "Hello"}, Case{Lang::PT, "Hello"},
                 Case{Lang::FR, "Bonjour"}, Case{Lang::ES, "Hello"}}) {
    loader->currentLanguage = c.lang;
    EXPECT_EQ(loader->GetLocalizeString(text), c.shown) << int(c.lang);
  }
}

TEST_F(BootTest, Initlocalizayion_GoesOnWhenTheTablesNeverArrive) {
  LanguageLoader::localizationTimeoutMs = 2000;
  // Without the locale list the tables cannot load, so the wait can end by its timeout alone.
  fs::remove(root / "Assets/Resources_moved/Localization/locales.json");
  auto* loader = engine::GameObject::Create("ll")->AddComponent<LanguageLoader>();
  bool done = false;
  auto run = [](LanguageLoader* l, bool* d) -> engine::Task<void> {
    co_await l->Initlocalizayion();
    *d = true;
  };
  engine::Forget(run(loader, &done));
  double start = engine::GetTime().time;
  ASSERT_TRUE(RunUntil([&] { return done; }, 600));
  // The tolerance is about 0.033 s, two frames at 60 a second, because the timeout is noticed on a
  // frame.
  EXPECT_NEAR(engine::GetTime().time - start, 2.0, 2.0 / 60);
  // The flag is set after a timeout too, so the missing tables do not hold up whatever waits for
  // it.
  EXPECT_TRUE(Configs::InitLanguage);
}

TEST_F(BootTest, GetLanguageName_EnglishWithoutAMatchingRow) {
  // The names come from the game's language rows, which are there after a boot. Those rows have no
  // Portuguese, so "pt" reads as "English".
  ASSERT_TRUE(BootToMap());
  Configs::CurrentLanguage = "vi";
  EXPECT_EQ(LanguageLoader::GetLanguageName(), "Tiếng Việt");
  Configs::CurrentLanguage = "pt";
  EXPECT_EQ(LanguageLoader::GetLanguageName(), "English");
}

TEST_F(BootTest, LanguageList_FirstOpeningAppliesTheCurrentRowOnce) {
  ASSERT_TRUE(BootToMap());
  Configs::CurrentLanguage = "vi";
  int raised = 0;
  LanguageLoader::instace->languageChanged.AddListener([&] { ++raised; });
  std::string label;
  // This hook receives the name of the applied row. It refers to the local label, so it is emptied
  // again at the end of the test.
  UILanguageController::setLanguageName = [&](const std::string& name) { label = name; };
  engine::GameObject* popup = L().scenes().Instantiate(UILanguageController::kAddress);
  ASSERT_NE(popup, nullptr);
  L().RunFrames(2);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(label, "Tiếng Việt");
  // Closing and opening the same popup again must not apply the row a second time, so the count
  // stays at 1.
  popup->SetActive(false);
  popup->SetActive(true);
  L().RunFrames(2);
  EXPECT_EQ(raised, 1);
  // A tap on English stores it and unchecks the other rows.
  auto* box = UILanguageController::instance->elementBox.get();
  ASSERT_EQ(box->childCount(), 2u);
  auto* english = box->child(0)->GetComponent<UILanguageElement>();
  auto* vietnamese = box->child(1)->GetComponent<UILanguageElement>();
  english->ElementClick();
  EXPECT_EQ(Configs::CurrentLanguage.Get(), "en");
  EXPECT_TRUE(english->check->activeSelf());
  EXPECT_FALSE(vietnamese->check->activeSelf());
  EXPECT_EQ(raised, 2);
  UILanguageController::setLanguageName = {};
}

// The loader is what the core's labels listen to: the hooks are there exactly while it is.
TEST_F(BootTest, LanguageLoader_FillsTheLanguageHooksWhileItLives) {
  SixLocales();
  engine::GameObject* go = engine::GameObject::Create("ll");
  auto* loader = go->AddComponent<LanguageLoader>();
  int changes = 0;
  look::LanguageSubscription sub;
  sub.Start([&] { ++changes; });
  ASSERT_TRUE(sub.started());
  // Stores the language and raises the event, which reaches the subscription through the core's
  // hook.
  loader->SetLanguageStatus("vi");
  EXPECT_EQ(changes, 1);
  RyLanguage texts;
  texts.en = "Dress";
  texts.vi = "Váy";
  EXPECT_EQ(look::ContentText(texts), "Váy");

  auto* lc = engine::GameObject::Create("lc")->AddComponent<LoadingController>();
  ASSERT_TRUE(CoreHooks::moreGames);
  // The hook hands out a pointer into the controller itself, so it has to be emptied when the
  // controller goes.
  EXPECT_EQ(CoreHooks::moreGames(), &lc->moreGame);

  engine::Destroy(go);
  engine::Destroy(lc->gameObject());
  // Destroy takes effect as the loop runs; the hooks are read after this frame.
  L().RunFrames(1);
  EXPECT_FALSE(CoreHooks::languageEvent);
  EXPECT_FALSE(CoreHooks::moreGames);
  // With no loader to name a language, content texts fall back to English although Vietnamese is
  // filled in.
  EXPECT_EQ(look::ContentText(texts), "Dress");
  sub.Stop();  // the loader is gone: nothing to remove
}

TEST_F(BootTest, ApplyLanguage_RewordsTheLevelTextsInTheNewLanguage) {
  const std::pair<const char*, const char*> badges[] = {{"en", "Lv.5"},  {"vi", "Cấp 5"},  {"zh", "5级"},
                                                        {"pt", "Nv.5"},  {"fr", "Niv.5"}, {"es", "Nv.5"}};
  std::map<std::string, std::string> texts;
  // Turns each expected badge into its template: "Cấp 5" becomes "Cấp {level}". This needs exactly
  // one 5 in each badge.
  for (auto [code, badge] : badges) texts[code] = std::string(badge).replace(std::string(badge).find('5'), 1, "{level}");
  LocalizationSettings::SetLoaded({{"en", "English (en)"}, {"vi", "Tiếng Việt (vi)"}, {"zh", "中文 (简体) (zh)"},
                                   {"pt", "Português (pt)"}, {"fr", "Français (fr)"}, {"es", "Español (es)"}},
                                  {{"Common", {{"txt_lv_x", texts}}}});
  auto* loader = engine::GameObject::Create("ll")->AddComponent<LanguageLoader>();
  // The index counts from 0 and the label from 1, so 4 is shown as 5.
  Configs::LevelIndex = 4;
  auto* label = engine::GameObject::Create("label");
  auto* text = label->AddComponent<engine::ui::Text>();
  auto* var = label->AddComponent<MyLocalVariable>();
  // Must match the placeholder name in the template, or the number would not be filled in.
  var->varName = "level";
  var->localizedString = {"Common", "txt_lv_x"};
  Configs::CurrentLanguage = "en";
  loader->LoadLang();
  L().RunFrame();
  EXPECT_EQ(text->text, "Lv.5");
  Configs::LevelIndex = 8;  // a later level does not change the number taken at start
  for (auto [code, badge] : badges) {
    SCOPED_TRACE(code);
    Configs::CurrentLanguage = code;
    loader->ApplyLanguage();
    // Read with no frame in between: the label is reworded within ApplyLanguage itself.
    EXPECT_EQ(text->text, badge);
  }
}
