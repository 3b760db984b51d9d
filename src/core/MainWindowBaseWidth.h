#pragma once
// The main window's narrowest width, in twips: wide enough for the toolbar with its playback
// buttons or without them. The resizable size mode starts from it, and a window fitted to a
// small picture never gets narrower.

#include <cstdint>

namespace rondeka {

inline constexpr int32_t kBaseWidthWithButtons = 4700;
inline constexpr int32_t kBaseWidthWithoutButtons = 2105;

constexpr int32_t MainWindowBaseWidth(bool playbackButtonsShown) {
    return playbackButtonsShown ? kBaseWidthWithButtons : kBaseWidthWithoutButtons;
}

}  // namespace rondeka
