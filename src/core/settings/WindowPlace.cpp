/*
 * Copies a window's outer top and left into two 16-bit settings, rounded half to even and clamped
 * to the short range.
 */
#include "core/settings/WindowPlace.h"

#include "core/settings/SettingValues.h"

namespace rondeka {

void StoreWindowPlace(const UserInterface& ui, WindowId window, int16_t& left, int16_t& top) {
    const TwipsRect place = ui.WindowRect(window);
    top = static_cast<int16_t>(RoundToRange(place.top, INT16_MIN, INT16_MAX));
    left = static_cast<int16_t>(RoundToRange(place.left, INT16_MIN, INT16_MAX));
}

}  // namespace rondeka
