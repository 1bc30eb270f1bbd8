/*
 * Plays the part of an ad SDK, steered by settings read from a file and flags. The mediation hands
 * out rewarded units that point back to it weakly. A unit's Load runs a timed coroutine that makes
 * it ready; ShowAd uses up that readiness and starts a second coroutine that counts down frame by
 * frame, drives the presenter and grants the reward. The player's close and the automatic close
 * both end in Finish. Delayed work holds weak references and stops quietly when its unit is gone.
 */
#include "sdk/ads/DesktopMediation.h"

#include <sstream>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/task/Task.h"

namespace sdk {
namespace Log = engine::Log;

// With no default case a compiler can warn about a missing enumerator; Unknown falls through to
// the final return.
const char* ToString(AdQuality::AdType type) {
  switch (type) {
    case AdQuality::AdType::Interstitial: return "interstitial";
    case AdQuality::AdType::Video: return "video";
    case AdQuality::AdType::RewardedVideo: return "rewarded_video";
    case AdQuality::AdType::Rewarded: return "rewarded";
    case AdQuality::AdType::Banner: return "banner";
    case AdQuality::AdType::Unknown: break;
  }
  return "unknown";
}

namespace {
// Leaves out untouched when the word isn't known, so a bad flag keeps what the file or the default
// gave.
bool ParseFill(const std::string& s, DesktopAdSettings::Fill& out) {
  if (s == "fill") out = DesktopAdSettings::Fill::Fill;
  else if (s == "no_fill" || s == "no-fill") out = DesktopAdSettings::Fill::NoFill;
  else if (s == "display_failure" || s == "display-failure") out = DesktopAdSettings::Fill::DisplayFailure;
  else return false;
  return true;
}
void ReadSeconds(const nlohmann::json& v, const char* what, double& out) {
  if (v.is_number() && v.get<double>() >= 0) out = v.get<double>();
  else Log::Warning(std::string("ads.json: ") + what + " must be a number of seconds, got " + v.dump());
}
}  // namespace

DesktopAdSettings DesktopAdSettings::Read(const std::string& dataDir, const std::map<std::string, std::string>& flags) {
  // The file is applied first and the flags after it, so a valid flag has the last word.
  DesktopAdSettings s;
  nlohmann::json file = ReadSettingsFile(dataDir, "ads.json");
  if (auto it = file.find("fill"); it != file.end())
    if (!it->is_string() || !ParseFill(it->get<std::string>(), s.fill))
      Log::Warning("ads.json: fill must be fill, no_fill or display_failure, got " + it->dump());
  // Any value other than the string "fail" means a normal start, without a warning.
  if (auto it = file.find("init"); it != file.end()) s.initFails = it->is_string() && it->get<std::string>() == "fail";
  if (auto it = file.find("capped"); it != file.end() && it->is_array())
    for (auto& p : *it)
      if (p.is_string()) s.cappedPlacements.insert(p.get<std::string>());
  if (auto it = file.find("load_seconds"); it != file.end()) ReadSeconds(*it, "load_seconds", s.loadSeconds);
  if (auto it = file.find("video_seconds"); it != file.end()) ReadSeconds(*it, "video_seconds", s.videoSeconds);
  if (auto it = file.find("revenue"); it != file.end()) {
    if (it->is_number()) s.revenue = it->get<double>();
    else Log::Warning("ads.json: revenue must be a number, got " + it->dump());
  }
  if (auto it = flags.find("ads-fill"); it != flags.end() && !ParseFill(it->second, s.fill))
    Log::Warning("--ads-fill takes fill, no-fill or display-failure, got " + it->second);
  if (auto it = flags.find("ads-init"); it != flags.end()) s.initFails = it->second == "fail";
  // Unlike the other flags this one adds to the file's list: "a,b" inserts both names beside those
  // already there.
  if (auto it = flags.find("ads-capped"); it != flags.end()) {
    std::istringstream in(it->second);
    for (std::string p; std::getline(in, p, ',');) s.cappedPlacements.insert(p);
  }
  if (auto it = flags.find("ads-video-seconds"); it != flags.end()) {
    auto v = engine::json::ParseDouble(it->second);
    if (v && *v >= 0) s.videoSeconds = *v;
    else Log::Warning("--ads-video-seconds takes seconds, got " + it->second);
  }
  return s;
}

// ---- the rewarded unit --------------------------------------------------------------
class DesktopRewardedAd : public RewardedAd, public std::enable_shared_from_this<DesktopRewardedAd> {
 public:
  DesktopRewardedAd(std::weak_ptr<DesktopMediation> owner, std::string adUnitId)
      : owner_(std::move(owner)), adUnitId_(std::move(adUnitId)) {}
  ~DesktopRewardedAd() override {
    if (show_) show_->cancelled = true;
  }

  const std::string& adUnitId() const override { return adUnitId_; }
  void SetListener(Listener listener) override { listener_ = std::move(listener); }
  bool IsAdReady() const override { return ready_; }

  void Load() override {
    auto owner = owner_.lock();
    if (!owner || loading_ || ready_) return;
    loading_ = true;
    engine::Forget(RunLoad(weak_from_this(), owner->settings_.loadSeconds, owner->settings_.fill), "desktop ad load");
  }

  void ShowAd(const std::string& placement) override {
    auto owner = owner_.lock();
    if (!owner) return;
    AdInfo info = Info(*owner);
    if (!ready_) {
      Post([info](DesktopRewardedAd& self) {
        if (self.listener_.displayFailed) self.listener_.displayFailed(AdError{509, "No ads to show"}, info);
      });
      return;
    }
    // One load pays for one showing. It is cleared ahead of the display-failure case too, so
    // either way the next video needs a new Load.
    ready_ = false;
    if (owner->settings_.fill == DesktopAdSettings::Fill::DisplayFailure) {
      Post([info](DesktopRewardedAd& self) {
        if (self.listener_.displayFailed) self.listener_.displayFailed(AdError{510, "Ad failed to display"}, info);
      });
      return;
    }
    // Each showing has its own record, shared by the close callback and the countdown, so a late
    // tap from an earlier showing can't end a newer one.
    auto show = std::make_shared<Show>();
    show->placement = placement;
    show->seconds = owner->settings_.videoSeconds;
    show_ = show;
    Log::Info("Desktop ad: showing a rewarded video for placement '" + placement + "'");
    Post([info, placement](DesktopRewardedAd& self) {
      if (self.listener_.displayed) self.listener_.displayed(info);
      if (auto o = self.owner_.lock()) o->ReportImpression(self.adUnitId_, placement);
    });
    std::weak_ptr<DesktopRewardedAd> weak = weak_from_this();
    if (owner->presenter_)
      owner->presenter_->Open(placement, show->seconds, [weak, show] {
        if (auto self = weak.lock()) self->PlayerClosed(show);
      });
    // Without a player to tap the close button, the countdown has to end the showing itself.
    engine::Forget(RunShow(weak, show, owner->ctx_.headless || !owner->presenter_), "desktop ad show");
  }

 private:
  struct Show {
    std::string placement;
    double seconds = 0;
    bool completed = false;
    bool cancelled = false;  // closed or the unit went away
  };

  AdInfo Info(const DesktopMediation& owner) const { return AdInfo{adUnitId_, owner.settings_.network}; }

  // Runs fn from the main loop, or drops it if the unit has gone by then. The listener is read at
  // that point, so one set in between receives the event.
  void Post(std::function<void(DesktopRewardedAd&)> fn) {
    std::weak_ptr<DesktopRewardedAd> weak = weak_from_this();
    PostToMain([weak, fn = std::move(fn)] {
      if (auto self = weak.lock()) fn(*self);
    });
  }

  void PlayerClosed(const std::shared_ptr<Show>& show) {
    // A second tap, or a tap after the automatic close, finds the record cancelled and reports
    // nothing more.
    if (show->cancelled) return;
    show->cancelled = true;
    Finish(show);
  }

  // Callers set cancelled first, so this runs once per showing. If the mediation is gone the
  // listener still hears closed, with an empty network name.
  void Finish(const std::shared_ptr<Show>& show) {
    auto owner = owner_.lock();
    if (owner && owner->presenter_) owner->presenter_->Close();
    if (show_ == show) show_.reset();
    AdInfo info = owner ? Info(*owner) : AdInfo{adUnitId_, ""};
    Log::Info(std::string("Desktop ad: closed ") + (show->completed ? "after the reward" : "early, no reward"));
    Post([info](DesktopRewardedAd& self) {
      if (self.listener_.closed) self.listener_.closed(info);
    });
  }

  static engine::Task<void> RunLoad(std::weak_ptr<DesktopRewardedAd> weak, double seconds, DesktopAdSettings::Fill fill) {
    co_await engine::DelaySeconds(seconds);
    // Only a weak reference is held during the delay, so a unit dropped meanwhile is freed and its
    // load ends here.
    auto self = weak.lock();
    if (!self) co_return;
    // Cleared before the listener runs, so a loadFailed handler can call Load again at once.
    self->loading_ = false;
    auto owner = self->owner_.lock();
    if (!owner) co_return;
    if (fill == DesktopAdSettings::Fill::NoFill) {
      if (self->listener_.loadFailed) self->listener_.loadFailed(AdError{509, "No ads to show"});
      co_return;
    }
    // Set before the listener runs, so a loaded handler can show the video at once.
    self->ready_ = true;
    if (self->listener_.loaded) self->listener_.loaded(self->Info(*owner));
  }

  static engine::Task<void> RunShow(std::weak_ptr<DesktopRewardedAd> weak, std::shared_ptr<Show> show, bool autoClose) {
    // A 5-second video started at time 10 ends at 15; at 12.5 the presenter is told 2.5. After
    // completion the loop keeps running until the player closes, unless autoClose is set.
    double end = engine::GetTime().time + show->seconds;
    while (!show->cancelled) {
      double left = end - engine::GetTime().time;
      auto self = weak.lock();
      if (!self) co_return;
      auto owner = self->owner_.lock();
      // Comes before the completion check, so the frame that reaches zero still passes completed
      // as false; the next frame, if there is one, passes true.
      if (owner && owner->presenter_) owner->presenter_->SetRemaining(left > 0 ? left : 0, show->completed);
      if (left <= 0 && !show->completed) {
        // Marked before the listener runs, so the reward is given once. A close before this point
        // brings closed without rewarded.
        show->completed = true;
        AdInfo info = owner ? self->Info(*owner) : AdInfo{self->adUnitId_, ""};
        if (self->listener_.rewarded) self->listener_.rewarded(AdReward{}, info);
        if (autoClose) {
          show->cancelled = true;
          self->Finish(show);
          co_return;
        }
      }
      // Locals of the loop body live through the await, so without these resets the waiting
      // coroutine would keep the unit and mediation alive between frames.
      self.reset();
      owner.reset();
      co_await engine::NextFrame();
    }
  }

  std::weak_ptr<DesktopMediation> owner_;
  std::string adUnitId_;
  Listener listener_;
  bool loading_ = false;
  bool ready_ = false;
  std::shared_ptr<Show> show_;
};

// ---- the mediation ----------------------------------------------------------------------
DesktopMediation::DesktopMediation(DesktopContext ctx, DesktopAdSettings settings)
    : ctx_(std::move(ctx)), settings_(std::move(settings)) {}
DesktopMediation::~DesktopMediation() = default;

void DesktopMediation::SetMetaData(const std::string& key, const std::string& value) { metaData_[key] = value; }

void DesktopMediation::Init(const std::string& appKey, const std::string& userId) {
  Log::Info("Desktop ads: start with app key '" + appKey + "'" + (userId.empty() ? "" : " for user " + userId));
  std::weak_ptr<DesktopMediation> weak = weak_from_this();
  PostToMain([weak, appKey] {
    auto self = weak.lock();
    if (!self) return;
    // An empty key fails the start even when the settings allow it, and its message takes
    // precedence.
    if (self->settings_.initFails || appKey.empty()) {
      if (self->initListener_.failure)
        self->initListener_.failure(AdError{508, appKey.empty() ? "Missing app key" : "Init failed (desktop setting)"});
      return;
    }
    self->started_ = true;
    if (self->initListener_.success) self->initListener_.success();
  });
}

std::shared_ptr<RewardedAd> DesktopMediation::CreateRewardedAd(const std::string& adUnitId) {
  // weak_from_this is empty unless a shared_ptr owns the mediation; Load and ShowAd on such a unit
  // would return without doing anything.
  return std::make_shared<DesktopRewardedAd>(weak_from_this(), adUnitId);
}

bool DesktopMediation::IsRewardedPlacementCapped(const std::string& placement) const {
  return settings_.cappedPlacements.count(placement) > 0;
}
// Shares one set with the rewarded check, so a capped name is capped for both formats.
bool DesktopMediation::IsInterstitialPlacementCapped(const std::string& placement) const {
  return settings_.cappedPlacements.count(placement) > 0;
}

// Only logged: a running countdown isn't stopped by it.
void DesktopMediation::SetPauseGame(bool pause) { Log::Info(std::string("Desktop ads: pause game ") + (pause ? "on" : "off")); }

// Runs right after the displayed callback, so videos closed early are counted and paid too.
void DesktopMediation::ReportImpression(const std::string& adUnitId, const std::string& placement) {
  ImpressionData d;
  d.adNetwork = settings_.network;
  d.instanceName = "desktop_instance";
  d.adUnit = "rewarded_video";
  d.adFormat = "Rewarded";
  d.placement = placement;
  d.country = "ALL";
  // Always set here, which is what makes reading *d.revenue below valid.
  d.revenue = settings_.revenue;
  AppendEvent(ctx_.dataDir, "mediation", "ad_revenue_paid",
              {{"ad_unit_id", adUnitId}, {"ad_network", d.adNetwork}, {"ad_unit", d.adUnit},
               {"placement", placement}, {"revenue", *d.revenue}, {"currency", "USD"}});
  if (initListener_.impression) initListener_.impression(d);
}

// ---- ad quality --------------------------------------------------------------------------
void DesktopAdQuality::Init(const std::string& appKey, Config config) {
  Log::Info("Desktop ad quality: start with app key '" + appKey + "'");
  // Success is the only outcome, and it comes through the main loop; initFailed is never called.
  auto done = std::move(config.initSuccess);
  if (done) PostToMain(std::move(done));
}

void DesktopAdQuality::SendCustomMediationRevenue(const MediationRevenue& r) {
  const char* network = r.mediationNetwork == MediationNetwork::SelfMediated ? "self_mediated"
                        : r.mediationNetwork == MediationNetwork::LevelPlay  ? "levelplay"
                                                                             : "other";
  AppendEvent(ctx_.dataDir, "ad_quality", "ad_quality_revenue",
              {{"mediation_network", network}, {"ad_type", ToString(r.adType)}, {"revenue", r.revenue},
               {"placement", r.placement}});
}

}  // namespace sdk
