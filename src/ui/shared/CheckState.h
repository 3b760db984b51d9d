#pragma once
// Check box states and the program's flags, converted both ways. A check box state is 0
// (unchecked) or 1 (checked); a flag is held as -1 (true) or 0 (false). Any other value can only
// come from a fault inside the program: it is told as "内部エラー" and the program ends at once.

#include <cstdint>

namespace rondeka {

class UserInterface;

namespace check_state {
constexpr int16_t kUnchecked = 0;
constexpr int16_t kChecked = 1;
}  // namespace check_state

namespace flag_value {
constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;
}  // namespace flag_value

// 0 gives false, 1 gives true.
bool CheckStateToFlag(int16_t state, UserInterface& ui);
// -1 gives 1, 0 gives 0.
int16_t FlagToCheckState(int16_t flag, UserInterface& ui);
// A bool is always one of the two flags.
int16_t FlagToCheckState(bool flag, UserInterface& ui);

}  // namespace rondeka
