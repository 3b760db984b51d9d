#pragma once
// What the session knows of one file: what the program was told of it, how far mpv has come
// with it, whether it plays on, and the mirror of mpv's reports on it. Setting a file starts
// it afresh as a whole; what outlives a file (mpv's pause, requests in flight) is the
// session's.

#include <cstdint>
#include <optional>

namespace rondeka {

struct MpvFileState {
    // What the program has been told of it.
    enum class Load {
        kNone,      // nothing was ever set
        kLoading,   // opening, or waiting for the picture's window before opening
        kFailed,    // could not be opened or decoded; stays so until another file is set
        kComplete,  // opened, picture size known
    };
    // How far mpv has come with it, in this order; kGone may follow any of the others.
    enum class Phase {
        kWaitingForPicture,  // set, and waiting for the picture's window before mpv gets it
        kOpening,            // handed to mpv
        kOpened,             // mpv has opened it
        kStarted,            // mpv has decoded its start and plays it
        kGone,               // mpv let go of it: it failed, or ended where keep-open cannot keep it
    };
    // Whether it plays on. The pause is not among these: it belongs to mpv, not to one file.
    enum class Course {
        kPlaying,
        // mpv reports that its last play ended, and still plays out the sound its output
        // holds; it pauses the file there once that is done. A file set before then would
        // cut the sound off.
        kPlayingOut,
        kEnded,    // its last play ended, or mpv let go of it: stopped, the file kept
        kStopped,  // stopped by the program
    };
    enum class VideoTrack { kUnknown, kPresent, kAbsent };

    Load load = Load::kNone;
    Phase phase = Phase::kOpening;
    Course course = Course::kPlaying;
    VideoTrack videoTrack = VideoTrack::kUnknown;
    // mpv's id of its playlist entry: -1 until its loadfile answers.
    std::int64_t entryId = -1;
    // Opened before the program heard that it was loading: it hears that first.
    bool openUntold = false;
    // A seek was sent: mpv's positions from before it lands would undo the mirror.
    bool awaitingSeekEnd = false;

    // The mirror of mpv's reports on it. The position is what is heard: mpv reports it while
    // the file plays, with the time of the report (on the session's clock); once mpv has
    // decoded the end it reports the end at once, while the sound still plays out, and that
    // report waits until the sound has ended.
    double position = 0;
    double positionAt = 0;
    std::optional<double> decodedEnd;
    double duration = 0;
    int pictureWidth = 0;  // 0 until its picture is known
    int pictureHeight = 0;

    // Set, and not failed: the transport has something to act on.
    bool Playable() const { return load != Load::kNone && load != Load::kFailed; }
    // mpv holds it open.
    bool Opened() const { return phase == Phase::kOpened || phase == Phase::kStarted; }
    bool Gone() const { return phase == Phase::kGone; }
    bool Stopped() const { return course == Course::kEnded || course == Course::kStopped; }
};

}  // namespace rondeka
