// Registers the UI assets of the outside-service screens: the rate-us dialogue, the more-games
// popup, the one-line notice and the customer-care object.
#pragma once

namespace serviceui {

constexpr const char* kMoreGameAddress = "Assets/Resources_moved/UI/MoreGame.prefab";

void RegisterServiceUi();

}  // namespace serviceui
