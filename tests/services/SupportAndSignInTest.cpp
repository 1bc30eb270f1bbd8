// Customer care, the games sign-in, the native bridge's version text and the scene buttons of
// UIController.
#include <gtest/gtest.h>

#include "ServicesTestKit.h"
#include "core/HeaderUIManager.h"
#include "sdk/bridge/NativeBridge.h"
#include "sdk/games/Games.h"
#include "sdk/support/Support.h"
#include "services/GooglePlayGamesInit.h"
#include "services/QWCustomerCare.h"
#include "services/QWNativeCode.h"
#include "services/ShopController.h"
#include "services/SimpleNotificationPopup.h"
#include "services/UIController.h"
#include "startup/LoadingScenes.h"

namespace {

// Checks the small services around the game, each against a fake that records its calls or gives a
// set answer: support requests, sign-in, the version text, the scene buttons and the notification
// popup. Each test puts its fake or hooks in place first, then runs the component and compares the
// calls, log lines or visible state. The base fixture resets the services and core hooks between
// tests, but not HeaderHooks, so the test that uses those resets them itself.
TEST_F(ServicesTest, Feedback_BeforeTheSupportSdkIsReady_OnlyLogs) {
  auto support = std::make_shared<sdk::FakeSupport>();
  sdk::Services::Get().support = support;
  auto* care = QWCustomerCare::Build(nullptr)->GetComponent<QWCustomerCare>();
  care->OpenFeedBack();
  EXPECT_TRUE(Logged("Something Errot"));
  EXPECT_TRUE(support->calls.empty());

  care->InitZendesk();
  // A second call must not activate the SDK again; the list below holds a single "Activate".
  care->InitZendesk();
  EXPECT_EQ(support->calls, std::vector<std::string>{"Activate"});
  // Activation alone does not make the SDK ready; the fake's flag is set by hand to stand for its
  // later answer. After that, old data is cleared before the request form opens.
  support->initialized = true;
  care->OpenFeedBack();
  EXPECT_EQ(support->calls, (std::vector<std::string>{"Activate", "ClearData", "OpenCreateRequest bouquet android"}));
}

TEST_F(ServicesTest, SignIn_LogsTheAnswerAndSetsTheFlag) {
  struct Case {
    sdk::SignInStatus status;
    const char* line;
    bool authenticated;
  };
  const Case cases[] = {{sdk::SignInStatus::Success, "[GPGS] Authentication success.", true},
                        {sdk::SignInStatus::Canceled, "[GPGS] Authentication failed: Canceled", false}};
  for (const auto& c : cases) {
    // A new fake for each case starts its count at zero, so one request means this component asked
    // once.
    auto games = std::make_shared<sdk::FakeGames>();
    sdk::Services::Get().games = games;
    engine::GameObject::Create("StartServices")->AddComponent<GooglePlayGamesInit>();
    loop.RunFrame();
    ASSERT_EQ(games->requests, 1);
    games->Answer(c.status);
    EXPECT_TRUE(Logged(c.line));
    // The flag is static and still true from the first case, so the second also shows that a
    // cancelled sign-in clears it.
    EXPECT_EQ(GooglePlayGamesInit::IsAuthenticated, c.authenticated);
  }
}

TEST_F(ServicesTest, VersionLabel_EndsInTheBridgesText) {
  auto bridge = std::make_shared<sdk::FakeBridge>();
  // The fake looks up answers by class name, "#" and method name, so the key must match the call
  // exactly.
  bridge->answers[std::string(sdk::NativeBridge::kBridgeClass) + "#getUserAgent"] = "X";
  sdk::Services::Get().bridge = bridge;
  EXPECT_EQ(std::string("Ver ") + LoadingScenes::kAppVersion + "_" + QWNativeCode::GetValue(), "Ver 0.1.0_X");
  bridge->answers.clear();  // a failing bridge gives nothing to show
  EXPECT_EQ(QWNativeCode::GetValue(), "");
}

TEST_F(ServicesTest, UIController_ShowsTheKeptShopOnly_AndReachesTheSettings) {
  HeaderHooks::Reset();
  ShopController::Build(nullptr);  // kept asleep, as the boot keeps it
  std::vector<std::string> calls;
  bool exists = false, shown = false;
  CoreHooks::playSound = [&calls](const std::string& s) { calls.push_back("sound " + s); };
  // The hooks keep references to this test's local variables. exists and shown stand in for the
  // shop's state, and change only when the controller calls activateShop or showShop.
  HeaderHooks::shopExists = [&exists] { return exists; };
  HeaderHooks::shopShown = [&shown] { return shown; };
  HeaderHooks::activateShop = [&calls, &exists] { calls.push_back("activate"); exists = true; };
  HeaderHooks::showShop = [&calls, &shown](int type) { calls.push_back("show " + std::to_string(type)); shown = true; };
  HeaderHooks::showSetting = [&calls] { calls.push_back("setting"); };
  auto* ui = engine::GameObject::Create("UIController")->AddComponent<UIController>();
  ui->ShowShop(2);
  ui->ShowShop(1);  // already shown: only the tap
  ui->ShowSetting();
  // Each of the three calls plays the tap sound first. The shop is activated before it is shown,
  // and the second ShowShop adds nothing but its tap.
  EXPECT_EQ(calls, (std::vector<std::string>{"sound button_tap", "activate", "show 2", "sound button_tap",
                                             "sound button_tap", "setting"}));
  // Drops the hooks before the locals they refer to go out of scope; a later call would otherwise
  // use dead variables.
  HeaderHooks::Reset();
}

TEST_F(ServicesTest, SimpleNotification_ShowsItsTextAndCloses) {
  auto* popup = SimpleNotificationPopup::Build(nullptr)->GetComponent<SimpleNotificationPopup>();
  EXPECT_FALSE(popup->container->activeSelf());
  popup->ShowNotification("Saved!");
  EXPECT_EQ(popup->txtContent->text, "Saved!");
  EXPECT_TRUE(popup->container->activeSelf());
  popup->Close();
  // Close hides the container and leaves the popup object in place, so it remains the instance
  // that the second copy gives way to.
  EXPECT_FALSE(popup->container->activeSelf());
  // A second copy removes itself.
  engine::Ref<engine::GameObject> second(SimpleNotificationPopup::Build(nullptr));
  // The copy is gone after one frame. The Ref then tests as empty, where a plain pointer would
  // still hold the old address.
  loop.RunFrame();
  EXPECT_FALSE(second);
  EXPECT_EQ(SimpleNotificationPopup::instance.get(), popup);
}

}  // namespace
