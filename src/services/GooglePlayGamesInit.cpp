#include "services/GooglePlayGamesInit.h"

#include <string>

#include "engine/log/Log.h"
#include "sdk/Services.h"
#include "sdk/games/Games.h"

void GooglePlayGamesInit::SignIn() {
  auto games = sdk::Services::Get().games;
  if (!games) {
    engine::Log::Warning("[GPGS] no games service; not signed in");
    return;
  }
  // The answer touches only static state, so it needs nothing of this object.
  games->Authenticate([](sdk::SignInStatus status) {
    IsAuthenticated = status == sdk::SignInStatus::Success;
    if (IsAuthenticated) engine::Log::Info("[GPGS] Authentication success.");
    else engine::Log::Warning(std::string("[GPGS] Authentication failed: ") + sdk::ToString(status));
  });
}
