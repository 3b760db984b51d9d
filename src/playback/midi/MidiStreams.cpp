#include "playback/midi/MidiStreams.h"

#include <mpv/stream_cb.h>

#include <array>
#include <mutex>

#include "playback/midi/MidiWavStream.h"
#include "playback/midi/SoundFont.h"
#include "playback/midi/Synthesizer.h"

namespace rondeka::midi {

namespace {

constexpr std::string_view kProtocol = "rondeka-midi";
constexpr std::string_view kUrlPrefix = "rondeka-midi://";
// IsMidiFile compares these against an upper-cased extension, so each entry must be upper case.
constexpr std::array<std::string_view, 4> kMidiExtensions{"MID", "MIDI", "RMI", "KAR"};

// The last failure to open, per path, for DescribeMidiFailure; set and read on different
// threads (mpv's, the GUI's).
struct FailureRecord {
    std::mutex mutex;
    std::string path;
    std::string reason;
};
FailureRecord& LastFailure() {
    static FailureRecord record;
    return record;
}
void RecordFailure(const std::string& path, const std::string& reason) {
    FailureRecord& record = LastFailure();
    const std::lock_guard lock(record.mutex);
    record.path = path;
    record.reason = reason;
}

// Accepts only the lower-case digits MidiStreamUrl writes; any other character makes
// PathOfMidiStreamUrl reject the URL.
int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    return -1;
}

// ---- The stream callbacks, on mpv's threads ----

MidiWavStream* StreamOf(void* cookie) { return static_cast<MidiWavStream*>(cookie); }

// Exceptions must not cross into mpv's C code, so any failure while rendering becomes -1, a read
// error to mpv.
std::int64_t ReadStream(void* cookie, char* buffer, std::uint64_t size) {
    try {
        return StreamOf(cookie)->Read(buffer, size);
    } catch (...) {
        return -1;
    }
}
// Seek answers -1 outside the stream; that becomes an mpv error code rather than being passed on
// as an offset.
std::int64_t SeekStream(void* cookie, std::int64_t offset) {
    const std::int64_t result = StreamOf(cookie)->Seek(offset);
    return result < 0 ? std::int64_t{MPV_ERROR_GENERIC} : result;
}
std::int64_t SizeOfStream(void* cookie) { return StreamOf(cookie)->Size(); }
// Frees the stream that OpenStream released to mpv as the cookie.
void CloseStream(void* cookie) { delete StreamOf(cookie); }

int OpenStream(void* /*userData*/, char* uri, mpv_stream_cb_info* info) {
    const std::optional<std::string> path = PathOfMidiStreamUrl(uri);
    if (!path) return MPV_ERROR_LOADING_FAILED;
    try {
        info->cookie = OpenMidiWavStream(*path, DefaultSoundFontCandidates()).release();
    } catch (const std::exception& error) {
        RecordFailure(*path, error.what());
        return MPV_ERROR_LOADING_FAILED;
    } catch (...) {
        RecordFailure(*path, "the MIDI file could not be opened");
        return MPV_ERROR_LOADING_FAILED;
    }
    // A successful open clears the record, so an earlier failure of this path is no longer
    // reported after it.
    RecordFailure({}, {});
    info->read_fn = &ReadStream;
    info->seek_fn = &SeekStream;
    info->size_fn = &SizeOfStream;
    info->close_fn = &CloseStream;
    return 0;
}

}  // namespace

const std::array<std::string_view, 4>& MidiExtensions() { return kMidiExtensions; }

bool IsMidiFile(std::string_view path) {
    // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is the name; a
    // dot in a directory name is never taken for the extension.
    const std::string_view name = path.substr(path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    std::string extension(name.substr(dot + 1));
    for (char& c : extension) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    for (std::string_view midi : kMidiExtensions) {
        if (extension == midi) return true;
    }
    return false;
}

std::string MidiStreamUrl(std::string_view path) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string url(kUrlPrefix);
    url.reserve(kUrlPrefix.size() + 2 * path.size());
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        // Each byte becomes two hex digits, high nibble first: the bytes 0x61 0x2F give "612f".
        url += kDigits[byte >> 4];
        url += kDigits[byte & 0x0F];
    }
    return url;
}

std::optional<std::string> PathOfMidiStreamUrl(std::string_view url) {
    if (!url.starts_with(kUrlPrefix)) return std::nullopt;
    const std::string_view hex = url.substr(kUrlPrefix.size());
    if (hex.empty() || hex.size() % 2 != 0) return std::nullopt;
    std::string path;
    path.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexValue(hex[i]);
        const int low = HexValue(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        path += static_cast<char>(high << 4 | low);
    }
    return path;
}

bool RegisterMidiStreams(mpv_handle* mpv) {
    return mpv_stream_cb_add_ro(mpv, std::string(kProtocol).c_str(), nullptr, &OpenStream) >= 0;
}

void PrepareMidiStreams() {
    if (const std::optional<std::string> soundFont = FindSoundFont(DefaultSoundFontCandidates())) {
        SynthesizerPool::Shared().Prepare(*soundFont);
    }
}

std::string DescribeMidiFailure(const std::string& path, const std::string& otherwise) {
    FailureRecord& record = LastFailure();
    const std::lock_guard lock(record.mutex);
    if (record.path.empty() || record.path != path) return otherwise;
    return record.reason;
}

}  // namespace rondeka::midi
