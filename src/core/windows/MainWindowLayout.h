#pragma once
// The main window's layout in twips: the toolbar across the top, the media component below it,
// and the sizes the window takes around the component. The main window draws with these, the
// video sizing rules fit the window by them, and the settings fill in the resizable window's
// width from them.

namespace rondeka::main_window_layout {

// The toolbar's height, and the top of the media component just below it.
inline constexpr double kToolbarHeight = 420;
inline constexpr double kMediaTop = 480;

// The window's height when there is no picture to show.
inline constexpr double kNoPictureHeight = 800;
// The window's narrowest fitted width: wide enough for the toolbar with its playback buttons,
// and without them.
inline constexpr int kBaseWidthWithButtons = 4700;
inline constexpr int kBaseWidthWithoutButtons = 2105;
constexpr int BaseWidth(bool playbackButtonsShown) {
    return playbackButtonsShown ? kBaseWidthWithButtons : kBaseWidthWithoutButtons;
}

// In the resizable mode the component fills the window inside its borders and below the
// toolbar.
inline constexpr double kComponentWidthInset = 50;
inline constexpr double kComponentHeightInset = kNoPictureHeight + 70;
// Around a fixed-size picture: borders beside it, borders and title bar below it.
inline constexpr double kWindowWidthAroundPicture = 70;
inline constexpr double kWindowHeightBelowPicture = 400;

}  // namespace rondeka::main_window_layout
