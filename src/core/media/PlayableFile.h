#pragma once
// The playable-file test: whether the program plays a file is told by its name's extension
// alone, against the media type groups switched on and the user's own list.

#include <string_view>

#include "core/media/MediaTypeTable.h"

namespace rondeka {

struct Settings;

// True when the bare file name's extension belongs to an enabled group or, while
// EnableUsrOptExt is on, to the user's own list.
bool CanPlayFile(std::string_view name, const MediaTypeTable& table, const Settings& settings);

}  // namespace rondeka
