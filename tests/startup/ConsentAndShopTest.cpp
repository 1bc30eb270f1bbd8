// Consent gathering and the shop catalogue the boot loads.
#include "BootTestKit.h"
#include "services/CMPController.h"
#include "services/IAPController.h"
#include "startup/FirebaseController.h"

using namespace boottest;

// Checks two services apart from the boot: what GatherConsent reports for each outcome, and which
// catalogue the shop ends up with. The consent cases drive the fake through update and form and
// collect each message the callback receives. The shop tests first try the filter for remote texts
// alone, then run InitIap on the loop to see which products result from a good or a broken text.
TEST_F(BootTest, GatherConsent_CompletesOnceWithTheOutcome) {
  struct Case {
    const char* name;
    std::optional<std::string> updateError;
    bool canRequestAds;
    std::optional<std::string> formError;  // only when a form is asked for
    std::string message;
    bool formAsked;
  };
  const Case cases[] = {
      {"ads allowed at once", std::nullopt, true, std::nullopt, "", false},
      {"network failure", "offline", false, std::nullopt, "offline", false},
      {"form answered", std::nullopt, false, std::nullopt, "", true},
      {"form failed", std::nullopt, false, "form broke", "form broke", true},
  };
  // One controller serves all cases, so gathering again after a finished round must work as well.
  auto* cmp = engine::GameObject::Create("cmp")->AddComponent<CMPController>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    consent->calls.clear();
    consent->canRequestAds = c.canRequestAds;
    std::vector<std::string> messages;
    cmp->GatherConsent([&](const std::string& m) { messages.push_back(m); });
    EXPECT_EQ(consent->lastRequest.debugGeography, sdk::ConsentRequest::DebugGeography::EEA);
    EXPECT_EQ(consent->lastRequest.testDeviceHashedIds, std::vector<std::string>{CMPController::kTestDeviceHashedId});
    consent->CompleteUpdate(c.updateError ? std::optional<sdk::ConsentError>(sdk::ConsentError{*c.updateError}) : std::nullopt);
    // Called in every case, even when no form is due; the result tells whether one was waiting.
    bool asked = consent->CompleteForm(c.formError ? std::optional<sdk::ConsentError>(sdk::ConsentError{*c.formError})
                                                   : std::nullopt);
    EXPECT_EQ(asked, c.formAsked);
    // Comparing the whole list checks two things at once: the callback ran exactly once, and with
    // this text. An empty text means success.
    EXPECT_EQ(messages, std::vector<std::string>{c.message});
  }
  sdk::Services::Get().consent.reset();
  std::vector<std::string> messages;
  cmp->GatherConsent([&](const std::string& m) { messages.push_back(m); });
  EXPECT_EQ(messages.size(), 1u);  // no service still answers
}

// Valid JSON is not enough: "null" and "[1,2]" parse but are no objects, so they are refused like
// the empty and the cut-off text.
TEST_F(BootTest, ShopCatalogue_ARemoteTextOnlyWhenItIsAnObject) {
  struct Case {
    const char* remote;
    bool used;
  };
  for (Case c : {Case{"", false}, Case{"null", false}, Case{"{\"soft_data\":", false}, Case{"[1,2]", false},
                 Case{R"({"soft_data":[{"id":9,"value":50,"product_id":"remote_pack"}]})", true}}) {
    EXPECT_EQ(IAPController::RemoteCatalogue(c.remote).has_value(), c.used) << c.remote;
  }
}

TEST_F(BootTest, InitIap_ABrokenRemoteCatalogueFallsBackToThePackedOne) {
  auto* holder = engine::GameObject::Create("holder");
  auto* fc = holder->AddComponent<FirebaseController>();
  auto* iap = holder->AddComponent<IAPController>();
  struct Case {
    const char* remote;
    const char* firstProduct;
  };
  for (Case c : {Case{"{broken", "cash_1"}, Case{"null", "cash_1"},
                 Case{R"({"soft_data":[{"id":9,"value":50,"product_id":"remote_pack"}]})", "remote_pack"}}) {
    fc->shopData = c.remote;
    bool done = false;
    // The coroutine gets its pointers as parameters because those are copied into its frame, while
    // captures would stay in the lambda object.
    auto run = [](IAPController* i, bool* d) -> engine::Task<void> {
      co_await i->InitIap();
      *d = true;
    };
    engine::Forget(run(iap, &done));
    // The flag lives on this stack frame, so the case must not end before the coroutine has set
    // it.
    ASSERT_TRUE(RunUntil([&] { return done; }));
    // Stops here on an empty list, since front() on one is undefined.
    ASSERT_FALSE(iap->productDatas.empty()) << c.remote;
    EXPECT_EQ(iap->productDatas.front(), c.firstProduct) << c.remote;
  }
}
