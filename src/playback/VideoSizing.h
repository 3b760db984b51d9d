#pragma once
// Sizing of the main window around the video: which picture size the component uses for the
// screensize mode, and after each file opens and each resize of the main window, the window
// fitted to the component or, in the resizable mode, the component to the window. All sizes are
// outer sizes in twips.

#include <cstdint>

#include "core/settings/SettingModes.h"

namespace rondeka {

struct AppState;
class MediaComponent;
class UserInterface;

class VideoSizing {
public:
    VideoSizing(AppState& state, MediaComponent& media, UserInterface& ui);
    VideoSizing(const VideoSizing&) = delete;
    VideoSizing& operator=(const VideoSizing&) = delete;

    // Sets the component's picture size and full screen for a screensize mode. A mode outside
    // 0..6 shows an error message and changes nothing but turning full screen off.
    void ApplyScreenSize(int mode);
    // Sizes the component to fill the main window below the toolbar (resizable mode). Stops
    // silently at the first step the component refuses.
    void FitComponentToWindow();
    // Fits the main window to the component's picture, or in the resizable mode the component
    // to the window, by the screensize setting.
    void FitWindowToVideo();
    // Gives the main window its base width for the current playback-buttons setting.
    void SetMainWindowWidth();
    // The main window's resize handler: records the user's size in the resizable mode, then
    // fits again (so in the fixed modes the window springs back to the picture).
    void OnMainWindowResized();

    double BaseWidth() const;

private:
    void SetMainWindowSize(double width, double height);

    AppState& state_;
    MediaComponent& media_;
    UserInterface& ui_;
};

}  // namespace rondeka
