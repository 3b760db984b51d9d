#pragma once
// The session's requests carried out on a real libmpv handle, never waiting on its core.

#include "playback/mpv/MpvCore.h"

namespace rondeka {

class MpvHandleCore : public MpvCore {
public:
    // The handle stays the caller's and must outlive this object.
    explicit MpvHandleCore(mpv_handle* mpv) : mpv_(mpv) {}

    int LoadFile(std::uint64_t tag, const std::string& url,
                 const MpvCommand::Options& options) override;
    int SetPause(std::uint64_t tag, bool paused) override;
    int Seek(std::uint64_t tag, double seconds) override;
    int SetLoopCount(std::uint64_t tag, int loops) override;
    int GetVideoOutParams(std::uint64_t tag) override;
    int GetVideoTrack(std::uint64_t tag) override;
    int ClearPlaylist() override;
    int ShowVideoIn(std::int64_t windowId) override;
    int StopShowingVideo() override;
    const mpv_event& NextEvent() override;

private:
    mpv_handle* mpv_;
};

}  // namespace rondeka
