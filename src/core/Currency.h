// Every change of cash or gems: the balance is stored first, then shown. The currency header
// shows the change through CoreHooks::showCurrency when one is on screen; without a header the
// stored balance is all there is to it.
#pragma once
#include <string_view>

namespace Currency {
constexpr int kCash = 1;
constexpr int kGem = 2;

// type 1 is cash, any other value gems. A negative value spends; a balance stops at the ends
// of the int range instead of wrapping.
void AddAndRunCurrency(int value, int type, float duration);
// "SOFT" is cash, any other text gems.
void AddAndRunCurrency(int value, std::string_view type, float duration);
int Balance(int type);

// The two halves of AddAndRunCurrency, for a gain stored at a tap (in the tap's Prefs batch)
// and shown when its flying coin lands: StoreCurrency changes the balance and shows nothing;
// RunCurrency lets the header count up the last `value` of the stored balance. StoreCurrency
// returns what it added (less than `value` at the top of the range), the amount to run.
int StoreCurrency(int value, int type);
int StoreCurrency(int value, std::string_view type);
void RunCurrency(int value, int type, float duration);
void RunCurrency(int value, std::string_view type, float duration);
}  // namespace Currency
