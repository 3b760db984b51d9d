#pragma once
// The file the program named to follow the current one, and its place in mpv's playlist. It is
// appended there once the current file plays, so that mpv opens it ahead and plays on into it
// without a gap; it is taken back out when the program chooses otherwise, and taken over when
// the program then sets it as the file. Until then, what mpv reports of it is kept here.

#include <cstdint>
#include <optional>
#include <string>

#include "playback/mpv/MpvEvent.h"
#include "playback/mpv/MpvFileState.h"

namespace rondeka {

class MpvCore;

class MpvNextFile {
public:
    explicit MpvNextFile(MpvCore& core) : core_(core) {}
    MpvNextFile(const MpvNextFile&) = delete;
    MpvNextFile& operator=(const MpvNextFile&) = delete;

    // The file named to follow; empty: none.
    const std::string& Path() const { return path_; }
    // Names it; nothing goes to mpv until Append.
    void SetPath(const std::string& path) { path_ = path; }
    // Whether it is in mpv's playlist, and with how many plays.
    bool Appended() const { return appended_; }
    int PlayCount() const { return playCount_; }
    // Whether entryId is its entry in mpv's playlist.
    bool IsEntry(std::int64_t entryId) const;

    // Hands it to mpv's playlist, with the plays it is to have; nothing when no file is named or
    // it is there already. A refused append leaves it to the program's own load, as if none had
    // been made.
    void Append(int playCount);
    // Takes it back out of mpv's playlist, its name kept. mpvLeftCurrent: mpv has left the
    // current file for it, or is about to; then mpv is stopped, else the current file plays on.
    // Answers whether mpv was stopped (and so holds no file any more).
    bool Withdraw(bool mpvLeftCurrent);
    // Forgets it: nothing follows. Withdraw it first.
    void Forget();

    // mpv's replies and events about it.
    void OnAppended(const MpvReplied& reply);
    // Answers whether the end was its own; it is kept until the program takes the file over.
    bool OnEnded(const MpvFileEnded& end);
    // Its state while mpv plays it before the program took it over; nullptr when mpv does not.
    MpvFileState* WhilePlaying(std::int64_t startedEntryId);

    // What the program takes over: the file as mpv reported it, and how it ended, if it did.
    struct TakenOver {
        MpvFileState file;
        std::optional<MpvFileEnded> end;
    };
    // The program sets path as the file: when it is this one and mpv has left the current file
    // for it, the program takes it over as it stands, and nothing follows any more.
    std::optional<TakenOver> TakeOver(const std::string& path, bool mpvLeftCurrent);

private:
    MpvCore& core_;
    std::string path_;
    bool appended_ = false;
    std::uint64_t serial_ = 0;  // of its last append; every append has one of its own
    int playCount_ = 1;         // the plays it was appended with
    MpvFileState file_;
    // How it ended before the program took it over (a stop or mpv's quitting are not its own).
    std::optional<MpvFileEnded> end_;
};

}  // namespace rondeka
