#include "playback/mpv/MpvHandleCore.h"

namespace rondeka {

int MpvHandleCore::LoadFile(std::uint64_t tag, const std::string& url,
                            const MpvCommand::Options& options) {
    MpvCommand load("loadfile");
    load.Arg("url", url).Arg("flags", "replace").Arg("options", options);
    return mpv_command_node_async(mpv_, tag, load.Node());
}

int MpvHandleCore::SetPause(std::uint64_t tag, bool paused) {
    int flag = paused ? 1 : 0;
    return mpv_set_property_async(mpv_, tag, "pause", MPV_FORMAT_FLAG, &flag);
}

int MpvHandleCore::Seek(std::uint64_t tag, double seconds) {
    MpvCommand seek("seek");
    seek.Arg("target", seconds).Arg("flags", "absolute+exact");
    return mpv_command_node_async(mpv_, tag, seek.Node());
}

int MpvHandleCore::SetLoopCount(std::uint64_t tag, int loops) {
    std::string text = std::to_string(loops);
    char* value = text.data();  // copied by libmpv before the call returns
    return mpv_set_property_async(mpv_, tag, "loop-file", MPV_FORMAT_STRING, &value);
}

int MpvHandleCore::GetVideoOutParams(std::uint64_t tag) {
    return mpv_get_property_async(mpv_, tag, "video-out-params", MPV_FORMAT_NODE);
}

int MpvHandleCore::GetVideoTrack(std::uint64_t tag) {
    return mpv_get_property_async(mpv_, tag, "vid", MPV_FORMAT_STRING);
}

int MpvHandleCore::ClearPlaylist() {
    const char* clear[] = {"playlist-clear", nullptr};
    return mpv_command_async(mpv_, 0, clear);
}

int MpvHandleCore::ShowVideoIn(std::int64_t windowId) {
    // In this order: the output reads its window when it starts. A file playing now gets its
    // picture back at once.
    mpv_set_property_async(mpv_, 0, "wid", MPV_FORMAT_INT64, &windowId);
    const char* outputs = "gpu,null";
    return mpv_set_property_async(mpv_, 0, "vo", MPV_FORMAT_STRING, &outputs);
}

int MpvHandleCore::StopShowingVideo() {
    // Waits: mpv ends its output, and the window it made inside ours, before this returns.
    const char* null = "null";
    return mpv_set_property(mpv_, "vo", MPV_FORMAT_STRING, &null);
}

const mpv_event& MpvHandleCore::NextEvent() { return *mpv_wait_event(mpv_, 0); }

}  // namespace rondeka
