#pragma once
// mpv's events as the session reads them. The handle core turns each mpv_event into one of
// these, copying out what it carries (libmpv's own data is gone at its next event), so the
// session never reads a raw payload and its tests make events as plain values.

#include <cstdint>
#include <optional>
#include <variant>

namespace rondeka {

// The properties whose changes mpv reports (MpvHandleCore observes each, with its format).
enum class MpvProperty {
    kPause,          // flag
    kEofReached,     // flag
    kTimePos,        // number, seconds
    kDuration,       // number, seconds
    kPlaylistCount,  // number: the entries of mpv's own playlist
};

// The asynchronous requests whose replies the session reads; each reply names its request and
// carries back the serial the session gave it.
enum class MpvRequest {
    kLoad,    // loadfile of the current file
    kAppend,  // loadfile of the next file at the end of mpv's playlist
    kPause,
    kSeek,  // the last one (the handle core tags replies by their number)
};

// How a file ended, as mpv tells it.
enum class MpvEndReason {
    kEof,       // played to its end
    kStop,      // stopped, or replaced by another file
    kQuit,      // mpv is ending
    kError,     // broke off, or could not be opened
    kRedirect,  // a playlist posing as a media file
};

// An observed flag changed; an unavailable flag brings no event.
struct MpvFlagChanged {
    MpvProperty property;
    bool on = false;
};
// An observed number changed; nullopt while it is unavailable (no file, or no such value).
struct MpvNumberChanged {
    MpvProperty property;
    std::optional<double> value;
};
// A request was carried out (error 0) or failed (a libmpv error code). A loadfile's reply
// names the playlist entry it made (-1 otherwise).
struct MpvReplied {
    MpvRequest request;
    std::uint64_t serial = 0;
    int error = 0;
    std::int64_t entryId = -1;
};
// The reply to the read of the picture's display size (video-out-params); 0x0 where unknown.
struct MpvPictureSizeRead {
    std::uint64_t serial = 0;
    int width = 0;
    int height = 0;
};
// The reply to the read of the video track (vid): whether the file has one.
struct MpvVideoTrackRead {
    std::uint64_t serial = 0;
    bool present = false;
};
// mpv starts one of its playlist's entries.
struct MpvFileStarted {
    std::int64_t entryId = -1;
};
// The file mpv started is open.
struct MpvFileLoaded {};
// Its start (or a seek's target) is decoded and plays.
struct MpvPlaybackRestarted {};
// The picture changed size, or came late.
struct MpvVideoReconfigured {};
struct MpvFileEnded {
    std::int64_t entryId = -1;
    MpvEndReason reason = MpvEndReason::kEof;
    int error = 0;  // with kError
};

using MpvEvent = std::variant<MpvFlagChanged, MpvNumberChanged, MpvReplied, MpvPictureSizeRead,
                              MpvVideoTrackRead, MpvFileStarted, MpvFileLoaded,
                              MpvPlaybackRestarted, MpvVideoReconfigured, MpvFileEnded>;

}  // namespace rondeka
