// Customer care: the support SDK's main object starts itself once activated; when it reports
// itself initialised, its stored data can be cleared and the create-request form opened.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "sdk/Desktop.h"

namespace sdk {

class Support {
 public:
  virtual ~Support() = default;
  virtual bool IsActive() const = 0;
  virtual void Activate() = 0;
  virtual bool IsInitialized() const = 0;
  virtual void ClearData() = 0;
  virtual void OpenCreateRequest(const std::vector<std::string>& tags) = 0;
};

// Desktop: initialised a frame after activation; the request form is recorded in
// events.jsonl and the feedback address handed to the desktop's opener as a mailto: link.
class DesktopSupport : public Support {
 public:
  DesktopSupport(DesktopContext ctx, std::string feedbackAddress = "support@bouquet.invalid")
      : ctx_(std::move(ctx)), address_(std::move(feedbackAddress)) {}
  bool IsActive() const override { return active_; }
  void Activate() override;
  bool IsInitialized() const override { return *initialized_; }
  void ClearData() override;
  void OpenCreateRequest(const std::vector<std::string>& tags) override;

 private:
  DesktopContext ctx_;
  std::string address_;
  bool active_ = false;
  std::shared_ptr<bool> initialized_ = std::make_shared<bool>(false);
};

// Fake: records calls; the test decides when it counts as initialised.
class FakeSupport : public Support {
 public:
  bool IsActive() const override { return active; }
  void Activate() override { calls.push_back("Activate"); active = true; }
  bool IsInitialized() const override { return initialized; }
  void ClearData() override { calls.push_back("ClearData"); }
  void OpenCreateRequest(const std::vector<std::string>& tags) override {
    std::string line = "OpenCreateRequest";
    for (auto& t : tags) line += " " + t;
    calls.push_back(line);
  }
  std::vector<std::string> calls;
  bool active = false;
  bool initialized = false;
};

}  // namespace sdk
