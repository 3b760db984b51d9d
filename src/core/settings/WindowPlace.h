#pragma once
// A dialog's place as the settings file keeps it: its outer top and left, in whole twips
// (halves to even), held inside the signed 16-bit range so that a window far off the screen
// cannot make the store fail.

#include <cstdint>

#include "core/windows/UserInterface.h"

namespace rondeka {

// Stores the window's top, then its left, into the two settings.
void StoreWindowPlace(const UserInterface& ui, WindowId window, int16_t& left, int16_t& top);

}  // namespace rondeka
