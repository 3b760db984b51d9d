#pragma once
// The part of libmpv that the session's state machine talks to: the asynchronous requests it
// sends, each tagged with user data that its reply carries back as reply_userdata, and the
// events waiting for it. MpvHandleCore carries them out on a real mpv handle; tests put a
// recorder in its place and hand out events of their own making.

#include <cstdint>
#include <functional>
#include <string>

#include "playback/mpv/MpvCommand.h"

namespace rondeka {

class MpvCore {
public:
    // The properties whose changes mpv reports, by the user data their change events carry.
    enum ObservedProperty : std::uint64_t {
        kPauseProperty = 1,
        kEofProperty,
        kTimePosProperty,
        kDurationProperty,
    };

    virtual ~MpvCore() = default;

    // Called from any of libmpv's threads whenever events are waiting (nothing: none is
    // called), and once at once when set, since events may be waiting already. It must only
    // hand the news on; mpv must not be called from inside it.
    virtual void SetWakeup(std::function<void()> wakeup) = 0;

    // Each request answers libmpv's result of queuing it: negative when it was refused, and
    // then no reply comes.

    // loadfile, replacing whatever is loaded and mpv's whole playlist; options hold for this
    // file only.
    virtual int LoadFile(std::uint64_t tag, const std::string& url,
                         const MpvCommand::Options& options) = 0;
    // loadfile at the end of mpv's playlist, where mpv plays on into it when the file before
    // ends (but never starts it from idle); its reply names its playlist_entry_id.
    virtual int AppendFile(std::uint64_t tag, const std::string& url,
                           const MpvCommand::Options& options) = 0;
    virtual int SetPause(std::uint64_t tag, bool paused) = 0;
    // An exact seek to a position from the start, in seconds.
    virtual int Seek(std::uint64_t tag, double seconds) = 0;
    // loop-file: the plays of the current file after its first.
    virtual int SetLoopCount(std::uint64_t tag, int loops) = 0;
    // Reads of video-out-params (a node map) and vid (a string).
    virtual int GetVideoOutParams(std::uint64_t tag) = 0;
    virtual int GetVideoTrack(std::uint64_t tag) = 0;
    // Drops every entry of mpv's playlist but the one playing.
    virtual int ClearPlaylist() = 0;
    // Stops the file playing and empties the playlist; mpv goes idle.
    virtual int StopPlayback() = 0;
    // Shows the video in a native window from now on: wid, then mpv's OpenGL output ("null"
    // where that cannot start).
    virtual int ShowVideoIn(std::int64_t windowId) = 0;
    // Shows the video from now on through the render context the picture's widget made on the
    // handle, which draws each frame itself: mpv's "libmpv" output ("null" where there is no
    // render context).
    virtual int ShowVideoThroughRenderer() = 0;
    // Back to the "null" output; returns only once mpv has let go of the window or the render
    // context.
    virtual int StopShowingVideo() = 0;

    // libmpv's words for one of its error codes.
    virtual std::string ErrorText(int code) const = 0;

    // The next waiting event, MPV_EVENT_NONE when there is none; it stays valid only until
    // the next call.
    virtual const mpv_event& NextEvent() = 0;
};

}  // namespace rondeka
