// The smaller desktop stand-ins: remote configuration, store, attribution, consent, device,
// gallery, links, notifications.
#include <gtest/gtest.h>

#include "SdkTestKit.h"
#include "sdk/attribution/DesktopAttribution.h"
#include "sdk/billing/DesktopBilling.h"
#include "sdk/consent/DesktopConsent.h"
#include "sdk/device/Device.h"
#include "sdk/gallery/Gallery.h"
#include "sdk/links/Links.h"
#include "sdk/notifications/Notifications.h"
#include "sdk/remote_config/DesktopRemoteConfig.h"

namespace {

class DesktopServicesTest : public SdkTest {};

sdk::ProductDefinition Def(const char* id) { return sdk::ProductDefinition{id, sdk::ProductType::Consumable, {}}; }

TEST_F(DesktopServicesTest, ConfigValueReadings) {
  struct Case {
    const char* text;
    double number;
    bool boolean;
  };
  const Case cases[] = {{"1000", 1000, false}, {"2.9", 2.9, false}, {"true", 0, true},  {"TRUE", 0, true},
                        {"1", 1, true},        {"0", 0, false},     {"", 0, false},     {"abc", 0, false},
                        {" yes ", 0, true},    {"1e-05", 1e-5, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    sdk::ConfigValue v{sdk::ValueSource::Remote, k.text};
    EXPECT_DOUBLE_EQ(v.Number(), k.number);
    EXPECT_EQ(v.Boolean(), k.boolean);
  }
}

TEST_F(DesktopServicesTest, RemoteConfig_FileValuesOverDefaultsAndKeptAfterAFailedFetch) {
  Write("remote.json", R"({"default_cash": 500, "value_exceeds_key": 0.5, "is_push_adjust": true,
                           "shop_data_json": {"free_data": []}, "link_store": "https://x", "gone": null})");
  auto rc = std::make_shared<sdk::DesktopRemoteConfig>(ctx, dir + "/remote.json");
  bool ok = false;
  rc->SetDefaults({{"default_cash", int64_t(1000)}, {"default_gem", int64_t(30)}, {"reward_voting_data_json", std::string()}},
                  nullptr);
  rc->Fetch(0, [&](bool r) { ok = r; });
  EXPECT_FALSE(ok) << "delivered on the loop, not inside the call";
  loop.RunFrame();
  ASSERT_TRUE(ok);
  EXPECT_EQ(rc->LastFetchStatus(), sdk::FetchStatus::Success);
  EXPECT_EQ(rc->GetValue("default_cash").source, sdk::ValueSource::Default) << "fetched is not active yet";
  rc->Activate(nullptr);
  struct Case {
    const char* key;
    sdk::ValueSource source;
    const char* text;
  };
  const Case cases[] = {{"default_cash", sdk::ValueSource::Remote, "500"},
                        {"value_exceeds_key", sdk::ValueSource::Remote, "0.5"},
                        {"is_push_adjust", sdk::ValueSource::Remote, "true"},
                        {"shop_data_json", sdk::ValueSource::Remote, R"({"free_data":[]})"},
                        {"default_gem", sdk::ValueSource::Default, "30"},
                        {"gone", sdk::ValueSource::Static, ""},
                        {"unknown", sdk::ValueSource::Static, ""}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.key);
    auto v = rc->GetValue(k.key);
    EXPECT_EQ(v.source, k.source);
    EXPECT_EQ(v.text, k.text);
  }
  // Next launch, offline: the last activation still answers.
  auto offline = std::make_shared<sdk::DesktopRemoteConfig>(ctx, "");
  bool fetched = true;
  offline->Fetch(0, [&](bool r) { fetched = r; });
  loop.RunFrame();
  EXPECT_FALSE(fetched);
  EXPECT_EQ(offline->LastFetchStatus(), sdk::FetchStatus::Failure);
  EXPECT_EQ(offline->GetValue("default_cash").text, "500");
}

TEST_F(DesktopServicesTest, RemoteConfig_BrokenAnswersFailTheFetch) {
  for (const char* text : {"not json", "[1, 2]", "\"text\""}) {
    SCOPED_TRACE(text);
    Write("remote.json", text);
    auto rc = std::make_shared<sdk::DesktopRemoteConfig>(ctx, dir + "/remote.json");
    bool ok = true;
    rc->Fetch(0, [&](bool r) { ok = r; });
    loop.RunFrame();
    EXPECT_FALSE(ok);
  }
  EXPECT_TRUE(Logged("not a JSON object of keys"));
}

class StoreTest : public SdkTest {
 protected:
  struct Seen {
    std::vector<std::string> events;
    std::vector<sdk::Product> delivered;
    sdk::ProcessResult answer = sdk::ProcessResult::Complete;
  };
  std::shared_ptr<sdk::DesktopBilling> Start(Seen& seen, sdk::DesktopBilling::Settings s = {}) {
    auto b = std::make_shared<sdk::DesktopBilling>(ctx, s);
    sdk::StoreCallbacks c;
    c.initialized = [&seen] { seen.events.push_back("initialized"); };
    c.initializeFailed = [&seen](sdk::InitFailureReason r, std::optional<std::string>) {
      seen.events.push_back(std::string("initFailed ") + sdk::ToString(r));
    };
    c.processPurchase = [&seen](const sdk::Product& p) {
      seen.events.push_back("purchase " + p.id);
      seen.delivered.push_back(p);
      return seen.answer;
    };
    c.purchaseFailed = [&seen](const sdk::Product& p, sdk::PurchaseFailureReason r) {
      seen.events.push_back("failed " + p.id + " " + sdk::ToString(r));
    };
    b->Initialize({Def("cash_pack_1"), Def("gem_pack_1")}, c);
    loop.RunFrame();
    return b;
  }
};

TEST_F(StoreTest, AnswersAndFailures) {
  using A = sdk::DesktopBilling::Settings::Answer;
  struct Case {
    const char* name;
    A answer;
    const char* product;
    std::string expected;
  };
  const Case cases[] = {
      {"buy", A::Buy, "gem_pack_1", "purchase gem_pack_1"},
      {"cancel", A::Cancel, "gem_pack_1", "failed gem_pack_1 UserCancelled"},
      {"decline", A::Decline, "gem_pack_1", "failed gem_pack_1 PaymentDeclined"},
      {"unknown product", A::Buy, "nope", "failed nope ProductUnavailable"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Seen seen;
    sdk::DesktopBilling::Settings s;
    s.answer = k.answer;
    auto b = Start(seen, s);
    b->InitiatePurchase(k.product);
    loop.RunFrame();
    EXPECT_EQ(seen.events, (std::vector<std::string>{"initialized", k.expected}));
  }
}

TEST_F(StoreTest, PurchaseBeforeTheStartFails) {
  Seen seen;
  auto b = std::make_shared<sdk::DesktopBilling>(ctx, sdk::DesktopBilling::Settings{});
  sdk::StoreCallbacks c;
  c.purchaseFailed = [&seen](const sdk::Product& p, sdk::PurchaseFailureReason r) {
    seen.events.push_back("failed " + p.id + " " + sdk::ToString(r));
  };
  b->Initialize({Def("gem_pack_1")}, c);
  b->InitiatePurchase("gem_pack_1");
  loop.RunFrame();
  EXPECT_EQ(seen.events, std::vector<std::string>{"failed gem_pack_1 PurchasingUnavailable"});
}

TEST_F(StoreTest, PurchaseOfAKilledRunIsDeliveredAtTheNextStartOnce) {
  {
    Seen seen;
    seen.answer = sdk::ProcessResult::Pending;  // the run dies before granting
    auto b = Start(seen);
    b->InitiatePurchase("cash_pack_1");
    loop.RunFrame();
    EXPECT_EQ(seen.events.back(), "purchase cash_pack_1");
  }
  Seen next;
  Start(next);
  EXPECT_EQ(next.events, (std::vector<std::string>{"initialized", "purchase cash_pack_1"}));
  Seen third;
  Start(third);
  EXPECT_EQ(third.events, std::vector<std::string>{"initialized"}) << "completed purchases are not delivered again";
}

TEST_F(StoreTest, Receipts_PassOnlyForThisStoresProductAndTransaction) {
  Seen seen;
  seen.answer = sdk::ProcessResult::Pending;
  auto b = Start(seen);
  b->InitiatePurchase("gem_pack_1");
  loop.RunFrame();
  ASSERT_EQ(seen.delivered.size(), 1u);
  const sdk::Product bought = seen.delivered[0];
  sdk::DesktopReceiptValidator validator(ctx);
  EXPECT_TRUE(validator.Validate(bought));

  std::filesystem::create_directories(dir + "/other");
  sdk::DesktopReceiptValidator elsewhere(sdk::DesktopContext{dir + "/other", true});
  struct Case {
    const char* name;
    sdk::Product product;
    const sdk::DesktopReceiptValidator* validator;
  };
  auto with = [&](auto change) {
    sdk::Product p = bought;
    change(p);
    return p;
  };
  const Case cases[] = {
      {"another product", with([](sdk::Product& p) { p.id = "cash_pack_1"; }), &validator},
      {"another transaction", with([](sdk::Product& p) { p.transactionId += "1"; }), &validator},
      {"no transaction", with([](sdk::Product& p) { p.transactionId.clear(); }), &validator},
      {"no receipt", with([](sdk::Product& p) { p.receipt.clear(); }), &validator},
      {"a changed signature", with([](sdk::Product& p) { p.receipt.back() = p.receipt.back() == '0' ? '1' : '0'; }), &validator},
      {"another store's folder", bought, &elsewhere},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::string why;
    EXPECT_FALSE(k.validator->Validate(k.product, &why));
    EXPECT_FALSE(why.empty());
  }

  // The purchase left pending comes back at the next start with a receipt that still passes.
  Seen next;
  Start(next);
  ASSERT_EQ(next.delivered.size(), 1u);
  EXPECT_EQ(next.delivered[0].transactionId, bought.transactionId);
  EXPECT_TRUE(validator.Validate(next.delivered[0]));
}

TEST_F(StoreTest, BadReceiptSetting_DeliversReceiptsThatFail) {
  Write("store.json", R"({"receipt": "bad"})");
  Seen seen;
  auto b = Start(seen, sdk::DesktopBilling::Settings::Read(dir, {}));
  b->InitiatePurchase("gem_pack_1");
  loop.RunFrame();
  ASSERT_EQ(seen.delivered.size(), 1u);
  EXPECT_FALSE(sdk::DesktopReceiptValidator(ctx).Validate(seen.delivered[0]));
  EXPECT_EQ(Read("purchases_pending.json").find("gem_pack_1"), std::string::npos) << "completed, so not pending";
}

TEST_F(DesktopServicesTest, Attribution_FirstStartAttributedOnceWithAKeptDeviceId) {
  std::vector<std::string> attributed, sessions;
  auto start = [&] {
    auto a = std::make_shared<sdk::DesktopAttribution>(ctx);
    sdk::AttributionConfig c;
    c.attributionChanged = [&](const sdk::AttributionInfo& i) { attributed.push_back(i.adid.value_or("")); };
    c.sessionTracked = [&](const sdk::TrackingResult& r) { sessions.push_back(r.adid.value_or("")); };
    a->Start(c);
    loop.RunFrame();
    return a;
  };
  auto first = start();
  first->TrackEvent({"tok123", {{"placement", "x2_cash"}}});
  start();
  ASSERT_EQ(attributed.size(), 1u);
  EXPECT_EQ(attributed[0].size(), 32u);
  EXPECT_EQ(sessions, (std::vector<std::string>{attributed[0], attributed[0]}));
  auto lines = JsonLines("events.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["params"]["token"], "tok123");
  EXPECT_EQ(lines[0]["params"]["callback_params"]["placement"], "x2_cash");
}

TEST_F(DesktopServicesTest, Consent_ModesAnswerAsConfigured) {
  using M = sdk::DesktopConsent::Mode;
  struct Case {
    const char* name;
    M mode;
    bool updateError;
    bool canRequestBeforeForm;
    sdk::PrivacyOptionsRequirement privacy;
  };
  const Case cases[] = {
      {"not required", M::NotRequired, false, true, sdk::PrivacyOptionsRequirement::NotRequired},
      {"required", M::Required, false, false, sdk::PrivacyOptionsRequirement::Required},
      {"error", M::Error, true, false, sdk::PrivacyOptionsRequirement::Unknown},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::filesystem::remove(dir + "/consent.json");
    auto c = std::make_shared<sdk::DesktopConsent>(ctx, k.mode);
    std::optional<std::optional<sdk::ConsentError>> answer;
    c->Update({}, [&](std::optional<sdk::ConsentError> e) { answer = e; });
    loop.RunFrame();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->has_value(), k.updateError);
    EXPECT_EQ(c->CanRequestAds(), k.canRequestBeforeForm);
    EXPECT_EQ(c->PrivacyOptionsRequirementStatus(), k.privacy);
    if (!k.updateError) {
      c->LoadAndShowConsentFormIfRequired(nullptr);
      EXPECT_TRUE(c->CanRequestAds()) << "after the form";
    }
  }
  EXPECT_EQ(sdk::DesktopConsent::ReadMode(dir, "maybe"), M::NotRequired);
  EXPECT_TRUE(Logged("unknown mode 'maybe'"));
}

TEST_F(DesktopServicesTest, Device_MemInfoParsingAndOverrides) {
  struct Case {
    const char* text;
    std::optional<int> mb;
  };
  const Case cases[] = {{"MemTotal:        3145728 kB\nMemFree: 1 kB\n", 3072},
                        {"MemFree: 1 kB\nMemTotal: 4000000 kB\n", 3906},
                        {"MemTotal: lots kB\n", std::nullopt},
                        {"MemTotal: 100 MB\n", std::nullopt},
                        {"", std::nullopt}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    EXPECT_EQ(sdk::DesktopDevice::ParseMemInfoMB(k.text), k.mb);
  }
  Write("meminfo", "MemTotal: 2097152 kB\n");
  sdk::DesktopDevice::Settings s;
  s.memInfoPath = dir + "/meminfo";
  EXPECT_EQ(sdk::DesktopDevice(ctx, s).SystemMemoryMB(), 2048);
  auto flags = sdk::DesktopDevice::Settings::FromFlags(
      {{"device-memory", "3073"}, {"device-network", "none"}, {"device-packages", "com.facebook.katana,,x"},
       {"device-screen", "1080x1920"}, {"device-shader-level", "zero"}});
  sdk::DesktopDevice d(ctx, flags);
  EXPECT_EQ(d.SystemMemoryMB(), 3073);
  EXPECT_EQ(d.NetworkReachability(), sdk::Reachability::NotReachable);
  EXPECT_EQ(d.InstalledPackages(), (std::vector<std::string>{"com.facebook.katana", "x"}));
  EXPECT_EQ(d.Screen().height, 1920);
  EXPECT_EQ(d.GraphicsShaderLevel(), 50) << "a bad override keeps the desktop's level";
  EXPECT_TRUE(Logged("--device-shader-level takes a positive whole number"));
}

TEST_F(DesktopServicesTest, Gallery_NamesNeverLeaveTheAlbum) {
  sdk::DesktopGallery gallery(dir + "/Pictures");
  struct Case {
    const char* album;
    const char* name;
    bool ok;
    std::string path;
  };
  const Case cases[] = {
      {"Bouquet", "Bouquet_Capture{0}_2024-03-10_12-00-00.jpg", true,
       dir + "/Pictures/Bouquet/Bouquet_Capture1_2024-03-10_12-00-00.jpg"},
      {"Bouquet", "../../escape.jpg", true, dir + "/Pictures/Bouquet/escape.jpg"},
      {"../..", "a.jpg", true, dir + "/Pictures/Bouquet/a.jpg"},
      {"Bouquet", "..", false, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::optional<std::pair<bool, std::string>> got;
    gallery.SaveImage({0xFF, 0xD8, 0xFF}, k.album, k.name, [&](bool ok, const std::string& p) { got = {ok, p}; });
    loop.RunFrame();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->first, k.ok);
    if (k.ok) {
      EXPECT_EQ(got->second, k.path);
      EXPECT_EQ(std::filesystem::file_size(got->second), 3u);
    }
  }
}

TEST_F(DesktopServicesTest, Gallery_FillsTheNumberWithTheFirstFreeOne_AndNeverOverwrites) {
  sdk::DesktopGallery gallery(dir + "/Pictures");
  auto save = [&](const std::string& name, std::vector<uint8_t> bytes) {
    std::optional<std::pair<bool, std::string>> got;
    gallery.SaveImage(std::move(bytes), "Bouquet", name, [&](bool ok, const std::string& p) { got = {ok, p}; });
    loop.RunFrame();
    return got.value_or(std::pair<bool, std::string>{false, "no answer"});
  };
  std::string album = dir + "/Pictures/Bouquet/";
  EXPECT_EQ(save("P_Capture{0}_t.jpg", {1}).second, album + "P_Capture1_t.jpg");
  EXPECT_EQ(save("P_Capture{0}_t.jpg", {2, 2}).second, album + "P_Capture2_t.jpg") << "the same second twice";
  std::filesystem::remove(album + "P_Capture1_t.jpg");
  EXPECT_EQ(save("P_Capture{0}_t.jpg", {3, 3, 3}).second, album + "P_Capture1_t.jpg") << "the smallest free number";
  EXPECT_EQ(std::filesystem::file_size(album + "P_Capture2_t.jpg"), 2u) << "the second photo is untouched";
  EXPECT_EQ(save("plain.jpg", {4}).second, album + "plain.jpg");
  EXPECT_EQ(save("plain.jpg", {5, 5}).second, album + "plain (2).jpg");
  EXPECT_EQ(std::filesystem::file_size(album + "plain.jpg"), 1u);
}

TEST_F(DesktopServicesTest, GalleryModes_RefuseThePermissionOrFailTheSave_AndTheSheetMayNeverAnswer) {
  EXPECT_EQ(sdk::DesktopGallery::ReadMode(""), sdk::DesktopGallery::Mode::Granted);
  EXPECT_EQ(sdk::DesktopGallery::ReadMode("denied"), sdk::DesktopGallery::Mode::Denied);
  EXPECT_EQ(sdk::DesktopGallery::ReadMode("save-fails"), sdk::DesktopGallery::Mode::SaveFails);
  EXPECT_EQ(sdk::DesktopGallery::ReadMode("sometimes"), sdk::DesktopGallery::Mode::Granted);
  EXPECT_TRUE(Logged("Gallery: unknown mode 'sometimes'"));
  for (auto mode : {sdk::DesktopGallery::Mode::Denied, sdk::DesktopGallery::Mode::SaveFails}) {
    sdk::DesktopGallery gallery(dir + "/Pictures", mode);
    std::optional<bool> granted, saved;
    gallery.RequestReadPermission(sdk::Gallery::MediaKind::Images, [&](bool g) { granted = g; });
    gallery.SaveImage({1}, "Bouquet", "x{0}.jpg", [&](bool ok, const std::string&) { saved = ok; });
    loop.RunFrame();
    EXPECT_EQ(granted, mode != sdk::DesktopGallery::Mode::Denied);
    EXPECT_EQ(saved, mode != sdk::DesktopGallery::Mode::SaveFails);
  }
  EXPECT_TRUE(std::filesystem::exists(dir + "/Pictures/Bouquet/x1.jpg")) << "a refused permission does not stop a save";
  EXPECT_FALSE(std::filesystem::exists(dir + "/Pictures/Bouquet/x2.jpg")) << "a failed save leaves no file";

  EXPECT_EQ(sdk::DesktopShareSheet::ReadAnswer("never"), sdk::DesktopShareSheet::Answer::Never);
  sdk::DesktopShareSheet never(ctx, sdk::DesktopShareSheet::Answer::Never);
  bool answered = false;
  never.ShareFile(dir + "/shared img.png", "Play this game!", "text", [&] { answered = true; });
  loop.RunFrames(10);
  EXPECT_FALSE(answered);
  sdk::DesktopShareSheet now(ctx);
  now.ShareFile(dir + "/shared img.png", "Play this game!", "text", [&] { answered = true; });
  loop.RunFrame();
  EXPECT_TRUE(answered);
}

TEST_F(DesktopServicesTest, Links_OnlyWebMailAndAppLinksAndHeadlessOnlyRecorded) {
  struct Case {
    const char* url;
    bool openable;
  };
  const Case cases[] = {{"https://example.com/page", true}, {"fb://profile/123", true},
                        {"instagram://user?username=x", true}, {"mailto:a@b.c", true},
                        {"file:///etc/passwd", false},  {"/usr/bin/xterm", false},
                        {"javascript:alert(1)", false}, {"", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.url);
    EXPECT_EQ(sdk::DesktopLinks::IsOpenable(k.url), k.openable);
  }
  sdk::DesktopLinks links(ctx);
  links.OpenUrl("https://example.com/page");
  links.OpenUrl("file:///etc/passwd");
  auto lines = JsonLines("opened.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["target"], "https://example.com/page");
  EXPECT_EQ(lines[0]["opened"], false);
}

TEST_F(DesktopServicesTest, Notifications_ScheduleFileWithLocalFireTimes) {
  struct Case {
    int64_t local;
    const char* text;
  };
  const Case cases[] = {{0, "1970-01-01 00:00:00"},
                        {1710100800 + 86400, "2024-03-11 20:00:00"},
                        {951782400, "2000-02-29 00:00:00"},
                        {-1, "1969-12-31 23:59:59"}};
  for (const Case& k : cases) EXPECT_EQ(sdk::FormatLocalSeconds(k.local), k.text);

  sdk::DesktopNotifications n(ctx);
  n.RegisterChannel({"10000", "Default Channel", sdk::NotificationChannel::Importance::High, "Generic notifications"});
  n.Schedule({"Bouquet", "Check our reward today!", 1710100800 + 6 * 86400, "small_icon_id", "large_icon_id"}, "10005");
  auto file = nlohmann::json::parse(Read("notifications.json"));
  EXPECT_EQ(file["channels"]["10000"]["importance"], "high");
  ASSERT_EQ(file["scheduled"].size(), 1u);
  EXPECT_EQ(file["scheduled"][0]["channel"], "10005");
  EXPECT_EQ(file["scheduled"][0]["fire_time_local"], "2024-03-16 20:00:00");
}

}  // namespace
