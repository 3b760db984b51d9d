#pragma once
// The media playback component as the program uses it: the role words below are all it asks
// of the player. One production implementation renders through libmpv (playback/mpv); tests
// use a scriptable double. Every call comes from, and every event arrives on, the one
// user-interface thread. Calls return at once; the events report what became of them.

#include <string>

#include "playback/MediaEvents.h"
#include "playback/MediaListeners.h"

namespace rondeka {

// Values of CurrentState().
namespace media_state {
constexpr int kNothingLoaded = -1;
constexpr int kStopped = 0;
constexpr int kPaused = 1;
constexpr int kRunning = 2;
}  // namespace media_state

// Values of ReadyState().
namespace ready_state {
constexpr int kLoading = 1;
constexpr int kComplete = 4;
}  // namespace ready_state

// Values of SetPictureSize().
namespace picture_size {
constexpr int kFillWindow = -1;  // the picture fills the component's window as sized
constexpr int kOwnSize = 0;
constexpr int kDouble = 1;
constexpr int kSixteenthOfScreen = 2;
constexpr int kQuarterOfScreen = 3;
constexpr int kHalfOfScreen = 4;
}  // namespace picture_size

class MediaComponent {
public:
    virtual ~MediaComponent() = default;

    // Adds a listener of the component's events, for as long as the subscription lives; every
    // listener hears every event, in the order they subscribed.
    [[nodiscard]] virtual MediaSubscription Subscribe(MediaEvents& listener) = 0;

    // Setting the file name opens the file (a full path, raw bytes) and starts it.
    virtual void SetFileName(const std::string& path) = 0;
    virtual std::string FileName() const = 0;
    // The file that follows the current one unless the program sets another (empty: none).
    // The component may open it ahead and play on into it without a gap when the current file
    // ends; it still reports that end, and when the program then sets that file as the file
    // name the component carries on with it instead of opening it again.
    virtual void SetNextFileName(const std::string& path) = 0;
    // Plays of each file before the component stops (1, or 1000).
    virtual void SetPlayCount(int count) = 0;
    virtual int PlayCount() const = 0;

    virtual int CurrentState() const = 0;  // media_state
    virtual int ReadyState() const = 0;    // ready_state

    virtual double Position() const = 0;  // seconds
    virtual void SetPosition(double seconds) = 0;
    virtual double Duration() const = 0;  // seconds

    virtual void SetPictureSize(int size) = 0;  // picture_size
    virtual int PictureSize() const = 0;
    virtual void SetFullScreen(bool on) = 0;
    virtual bool FullScreen() const = 0;
    virtual void SetTimePanel(bool shown) = 0;    // the playing-time readout under the picture
    virtual void SetPositionBar(bool shown) = 0;  // the position slider under the picture
    virtual void SetSpareSwitch(bool on) = 0;     // set off once as the main window loads
    virtual int PictureWidth() const = 0;         // 0 for a file without picture
    virtual int PictureHeight() const = 0;

    // The component's window inside the main window, twips. A negative width or height is
    // refused with RuntimeError (error_code::kInvalidCall) and changes nothing.
    virtual double Top() const = 0;
    virtual double Left() const = 0;
    virtual double Width() const = 0;
    virtual double Height() const = 0;
    virtual void SetTop(double twips) = 0;
    virtual void SetLeft(double twips) = 0;
    virtual void SetWidth(double twips) = 0;
    virtual void SetHeight(double twips) = 0;

    virtual void Run() = 0;  // resumes a paused file; plays a stopped one again from its start
    virtual void Pause() = 0;
    virtual void Stop() = 0;
};

}  // namespace rondeka
