/*
 * Works out the state the media controls see, taking the offered actions from a freshly built
 * ToolbarModel. That way, next, previous, play and pause follow the same rules as the toolbar
 * buttons. ToolbarKeyFor then maps each request, in that state, to the key of the toolbar button
 * whose command carries it out. FileUrl builds the track's URL.
 */
#include "ui/mpris/MprisState.h"

#include <cmath>

#include "core/AppState.h"
#include "core/media/MediaTypeTable.h"
#include "core/windows/UserInterface.h"
#include "playback/MediaComponent.h"
#include "ui/main/ToolbarModel.h"

namespace rondeka {

namespace {

// The track id is this prefix plus the entry's 1-based index, for example ".../track/3".
constexpr const char* kTrackIdPrefix = "/org/rondeka/rondeka/track/";

// Any state other than running or paused is reported as Stopped.
const char* StatusText(int mediaState) {
    switch (mediaState) {
        case media_state::kRunning:
            return "Playing";
        case media_state::kPaused:
            return "Paused";
        default:
            return "Stopped";
    }
}

// These are the unreserved characters of URI syntax, which need no encoding.
bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

MprisPlayerState MprisPlayerStateOf(const AppState& state, const MediaComponent& media) {
    MprisPlayerState result;
    const PlayList& list = state.playList;
    // An empty list leaves the defaults: Stopped, no track, and every Can flag false.
    if (list.PlayListCount <= 0) return result;

    // The toolbar's own rules, so the media controls never offer what its buttons refuse.
    ToolbarModel toolbar;
    toolbar.UpdateToolbarButtons(list, state.settings.repeat);
    result.canGoNext = toolbar.ButtonByKey(button::NextFile).Enabled;
    result.canGoPrevious = toolbar.ButtonByKey(button::PreFile).Enabled;
    // For a non-empty list, UpdateToolbarButtons always enables Pause, so play and pause are both
    // offered.
    result.canPlay = result.canPause = toolbar.ButtonByKey(button::Pause).Enabled;
    result.playbackStatus = StatusText(media.CurrentState());

    const int16_t index = list.CurrentIndex;
    // Entries are indexed directly by the 1-based index, so the vector must be longer than the
    // index. An out-of-range index still reports status and flags, but no track.
    if (index < 1 || index > list.PlayListCount ||
        static_cast<size_t>(index) >= list.entries.size()) {
        return result;
    }
    const std::string& path = list.entries[index].FullPath;
    MprisTrack track;
    track.trackId = kTrackIdPrefix + std::to_string(index);
    track.title = FileNameOf(path);
    track.url = FileUrl(path);
    // The duration belongs to the file the component holds, which may still be the last one.
    const double seconds = media.FileName() == path ? media.Duration() : 0;
    if (std::isfinite(seconds) && seconds > 0) {
        // Rounded to whole microseconds, so 1.0000004 s gives 1000000.
        track.lengthMicroseconds = static_cast<int64_t>(std::llround(seconds * 1e6));
    }
    result.track = track;
    return result;
}

std::optional<std::string> ToolbarKeyFor(MprisRequest request, const MprisPlayerState& state) {
    // Anything but "Playing" or "Paused" counts as stopped.
    const bool playing = state.playbackStatus == "Playing";
    const bool paused = state.playbackStatus == "Paused";
    switch (request) {
        case MprisRequest::Next:
            if (state.canGoNext) return button::NextFile;
            break;
        case MprisRequest::Previous:
            if (state.canGoPrevious) return button::PreFile;
            break;
        case MprisRequest::PlayPause:
            if (!state.canPause) break;
            if (playing || paused) return button::Pause;  // the Pause button toggles
            return button::Replay;                        // stopped: from the start again
        case MprisRequest::Play:
            if (!state.canPlay || playing) break;
            // Play while paused presses the Pause toggle to resume, and Play while stopped
            // replays. Play while already playing does nothing.
            return paused ? button::Pause : button::Replay;
        case MprisRequest::Pause:
        case MprisRequest::Stop:  // the toolbar has no stop: the nearest it has is the pause
            if (state.canPause && playing) return button::Pause;
            break;
    }
    return std::nullopt;
}

std::string FileUrl(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c) || c == '/') {
            url += ch;
        } else {
            url += '%';
            // The high nibble comes first, so a space (0x20) becomes "%20". Each byte of a
            // multi-byte UTF-8 character is encoded on its own.
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

}  // namespace rondeka
