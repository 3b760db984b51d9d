#pragma once
// The part of libmpv that the session's state machine talks to: the asynchronous requests it
// sends, and mpv's events as typed values (MpvEvent). Requests whose replies the session reads
// carry a serial of its choosing, which the reply names again. MpvHandleCore carries them out
// on a real mpv handle; tests put a recorder in its place and hand out events of their own.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "playback/mpv/MpvCommand.h"
#include "playback/mpv/MpvEvent.h"

namespace rondeka {

class MpvCore {
public:
    virtual ~MpvCore() = default;

    // Called from any of libmpv's threads whenever events are waiting (nothing: none is
    // called), and once at once when set, since events may be waiting already. It must only
    // hand the news on; mpv must not be called from inside it.
    virtual void SetWakeup(std::function<void()> wakeup) = 0;

    // Each request answers libmpv's result of queuing it: negative when it was refused, and
    // then no reply comes.

    // loadfile of a file (a path, raw bytes), replacing whatever is loaded and mpv's whole
    // playlist; options hold for this file only. Replied as MpvRequest::kLoad.
    virtual int LoadFile(std::uint64_t serial, const std::string& path,
                         const MpvCommand::Options& options) = 0;
    // loadfile at the end of mpv's playlist, where mpv plays on into it when the file before
    // ends (but never starts it from idle). Replied as MpvRequest::kAppend.
    virtual int AppendFile(std::uint64_t serial, const std::string& path,
                           const MpvCommand::Options& options) = 0;
    virtual int SetPause(std::uint64_t serial, bool paused) = 0;
    // An exact seek to a position from the start, in seconds.
    virtual int Seek(std::uint64_t serial, double seconds) = 0;
    // loop-file: the plays of the current file after its first.
    virtual int SetLoopCount(int loops) = 0;
    // Reads of the picture's display size and of the video track, replied as
    // MpvPictureSizeRead and MpvVideoTrackRead.
    virtual int ReadPictureSize(std::uint64_t serial) = 0;
    virtual int ReadVideoTrack(std::uint64_t serial) = 0;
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
    // The video track and the output end together, for good: returns once mpv has let go of the
    // window or the render context, and nothing more is decoded for the picture. (Back to
    // "null" alone, mpv would decode the picture again, from its last key frame, for no one.)
    virtual int DropVideo() = 0;

    // libmpv's words for one of its error codes.
    virtual std::string ErrorText(int code) const = 0;
    // Why a file could not be played: description (mpv's words, or the session's), unless the
    // file itself tells better (a MIDI song says what is wrong with it).
    virtual std::string DescribeFailure(const std::string& path,
                                        const std::string& description) const = 0;

    // The next waiting event the session reads; nullopt when none is waiting.
    virtual std::optional<MpvEvent> NextEvent() = 0;
};

}  // namespace rondeka
