/*
 * Turns the sign-in flag into a status and answers each authentication request with it through
 * PostToMain, never by calling back directly from Authenticate.
 */
#include "sdk/games/Games.h"

#include "engine/log/Log.h"
#include "sdk/Desktop.h"

namespace sdk {

const char* ToString(SignInStatus status) {
  switch (status) {
    case SignInStatus::Success: return "Success";
    case SignInStatus::InternalError: return "InternalError";
    case SignInStatus::Canceled: return "Canceled";
  }
  // Reached only by a value outside the enum, such as one made by a cast.
  return "InternalError";
}

SignInStatus DesktopGames::ReadAnswer(const std::string& flag) {
  if (flag.empty() || flag == "success") return SignInStatus::Success;
  if (flag == "canceled") return SignInStatus::Canceled;
  if (flag != "error") engine::Log::Warning("--games-signin takes success, canceled or error, got " + flag);
  return SignInStatus::InternalError;
}

void DesktopGames::Authenticate(std::function<void(SignInStatus)> done) {
  // Copied so that the posted callback does not need this object to be alive.
  SignInStatus answer = answer_;
  PostToMain([done = std::move(done), answer] {
    if (done) done(answer);
  });
}

}  // namespace sdk
