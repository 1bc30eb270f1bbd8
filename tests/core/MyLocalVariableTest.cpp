// The level number inside a localized text, taken once at start and kept across a change of
// language.
#include <gtest/gtest.h>

#include "core/CoreScreenKit.h"
#include "core/MyLocalVariable.h"

namespace {

class MyLocalVariableTest : public CoreScreenTest {};

TEST_F(MyLocalVariableTest, ShowsThePlayedLevelAndKeepsItWhenTheLanguageChanges) {
  std::string language = "en";
  CoreHooks::localizedString = [&](std::string_view table, std::string_view key) -> std::optional<std::string> {
    if (table != "Map" || key != "txt_level") return std::nullopt;
    return language == "en" ? "Level {level}" : "Cấp {level} / {level}";
  };
  Configs::LevelIndex = 4;
  auto* go = engine::GameObject::Create("label");
  auto* text = go->AddComponent<engine::ui::Text>();
  auto* var = go->AddComponent<MyLocalVariable>();
  var->varName = "level";
  var->localizedString = {"Map", "txt_level"};
  loop.RunFrame();
  EXPECT_EQ(text->text, "Level 5");

  Configs::LevelIndex = 9;  // the number is taken once, at start
  language = "vi";
  LocalizedString::Changed().Invoke();
  EXPECT_EQ(text->text, "Cấp 5 / 5");

  engine::Destroy(go);
  loop.RunFrame();
  LocalizedString::Changed().Invoke();  // nothing left listening
  EXPECT_EQ(LocalizedString::Changed().listenerCount(), 0u);
}

}  // namespace
