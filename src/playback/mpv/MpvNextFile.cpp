#include "playback/mpv/MpvNextFile.h"

#include <string>
#include <utility>

#include "playback/mpv/MpvCore.h"

namespace rondeka {

bool MpvNextFile::IsEntry(std::int64_t entryId) const {
    return appended_ && entryId >= 0 && entryId == file_.entryId;
}

void MpvNextFile::Append(int playCount) {
    if (path_.empty() || appended_) return;
    appended_ = true;
    playCount_ = playCount;
    file_ = MpvFileState{.load = MpvFileState::Load::kLoading};
    end_.reset();
    core_.AppendFile(++serial_, path_, {{"loop-file", std::to_string(playCount_ - 1)}});
}

bool MpvNextFile::Withdraw(bool mpvLeftCurrent) {
    if (!appended_) return false;
    appended_ = false;
    if (mpvLeftCurrent) {
        core_.StopPlayback();
    } else {
        core_.ClearPlaylist();  // the current file plays on
    }
    return mpvLeftCurrent;
}

void MpvNextFile::Forget() {
    path_.clear();
    appended_ = false;
}

void MpvNextFile::OnAppended(const MpvReplied& reply) {
    // A refused append keeps no id, and so is never taken over.
    if (appended_ && reply.serial == serial_ && reply.error >= 0) file_.entryId = reply.entryId;
}

bool MpvNextFile::OnEnded(const MpvFileEnded& end) {
    if (!IsEntry(end.entryId)) return false;
    if (end.reason != MpvEndReason::kStop && end.reason != MpvEndReason::kQuit) end_ = end;
    return true;
}

MpvFileState* MpvNextFile::WhilePlaying(std::int64_t startedEntryId) {
    return IsEntry(startedEntryId) ? &file_ : nullptr;
}

std::optional<MpvNextFile::TakenOver> MpvNextFile::TakeOver(const std::string& path,
                                                            bool mpvLeftCurrent) {
    // Only once mpv has moved on to it: before, the file is loaded afresh as ever.
    if (!appended_ || file_.entryId < 0 || path != path_ || !mpvLeftCurrent) return std::nullopt;
    TakenOver taken{std::move(file_), end_};
    Forget();
    return taken;
}

}  // namespace rondeka
