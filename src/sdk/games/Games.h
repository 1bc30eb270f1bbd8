// Games-service sign-in: one authentication request answered with a status on the main thread.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace sdk {

enum class SignInStatus { Success, InternalError, Canceled };
const char* ToString(SignInStatus status);

class Games {
 public:
  virtual ~Games() = default;
  virtual void Authenticate(std::function<void(SignInStatus)> done) = 0;
};

// Desktop: answers with the status chosen by --games-signin (success, canceled, error).
class DesktopGames : public Games {
 public:
  explicit DesktopGames(SignInStatus answer = SignInStatus::Success) : answer_(answer) {}
  static SignInStatus ReadAnswer(const std::string& flag);
  void Authenticate(std::function<void(SignInStatus)> done) override;

 private:
  SignInStatus answer_;
};

// Fake: records each request; the test answers it.
class FakeGames : public Games {
 public:
  void Authenticate(std::function<void(SignInStatus)> done) override {
    ++requests;
    pending_ = std::move(done);
  }
  bool Answer(SignInStatus status) {
    if (!pending_) return false;
    auto f = std::move(pending_);
    pending_ = nullptr;
    f(status);
    return true;
  }
  int requests = 0;

 private:
  std::function<void(SignInStatus)> pending_;
};

}  // namespace sdk
