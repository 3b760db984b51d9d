#pragma once
// What the desktop's media controls see of the player (the MPRIS 2 player interface), worked
// out from the state store and the media component, and which toolbar command each of their
// requests runs. Plain data: the D-Bus side only carries it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rondeka {

struct AppState;
class MediaComponent;

struct MprisTrack {
    std::string trackId;             // a D-Bus object path naming the play list entry
    std::string title;               // the file name (raw bytes)
    std::string url;                 // file:// URL of the full path, percent-encoded
    int64_t lengthMicroseconds = 0;  // 0 while the duration is not known
    bool operator==(const MprisTrack&) const = default;
};

struct MprisPlayerState {
    std::string playbackStatus = "Stopped";  // "Playing", "Paused" or "Stopped"
    std::optional<MprisTrack> track;         // none while the play list is empty
    bool canGoNext = false;
    bool canGoPrevious = false;
    bool canPlay = false;
    bool canPause = false;
    bool operator==(const MprisPlayerState&) const = default;
};

// The requests of the player interface that change what plays.
enum class MprisRequest { Play, Pause, PlayPause, Stop, Next, Previous };

// The state as the media controls are to see it now. Next and previous are offered exactly when
// the toolbar enables its buttons; play and pause while there is a play list.
MprisPlayerState MprisPlayerStateOf(const AppState& state, const MediaComponent& media);

// The toolbar button whose command carries out request in the state given; none when the
// request has nothing to do there (pausing what is paused, going past the end).
std::optional<std::string> ToolbarKeyFor(MprisRequest request, const MprisPlayerState& state);

// "file://" and the path, every byte but unreserved characters and "/" percent-encoded.
std::string FileUrl(std::string_view path);

}  // namespace rondeka
