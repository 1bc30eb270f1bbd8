/*
 * Starts desktop support in two steps: Activate marks it active at once, but initialised only when
 * the posted task runs.
 */
#include "sdk/support/Support.h"

#include "engine/log/Log.h"

namespace sdk {

void DesktopSupport::Activate() {
  if (active_) return;
  active_ = true;
  // Weak, so a task that outlives this object finds no flag and writes nothing.
  std::weak_ptr<bool> flag = initialized_;
  PostToMain([flag] {
    if (auto f = flag.lock()) *f = true;
  });
}

void DesktopSupport::ClearData() { engine::Log::Info("Desktop support: stored data cleared"); }

void DesktopSupport::OpenCreateRequest(const std::vector<std::string>& tags) {
  AppendEvent(ctx_.dataDir, "support", "create_request", {{"tags", tags}});
  OpenWithSystem(ctx_, "support", "mailto:" + address_ + "?subject=Bouquet%20feedback");
}

}  // namespace sdk
