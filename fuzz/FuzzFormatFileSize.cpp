// FormatFileSize on any size: bytes up to 1 KiB are shown whole, larger sizes in KB up to
// 1 MiB and in MB beyond, with one digit after the point rounded half up, and the figure is
// the size to within half a tenth of its unit.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>

#include "ui/playlist/FileListLines.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// The number of tenths in "<whole>.<digit><unit>", checking the form on the way.
__int128 Tenths(const std::string& text, const std::string& unit) {
    Require(text.size() > unit.size() + 2 && text.ends_with(unit));
    const std::string figure = text.substr(0, text.size() - unit.size());
    const size_t point = figure.find('.');
    Require(point != std::string::npos && point > 0 && point + 2 == figure.size());
    __int128 tenths = 0;
    for (size_t i = 0; i < figure.size(); ++i) {
        if (i == point) continue;
        Require(figure[i] >= '0' && figure[i] <= '9');
        Require(!(i == 0 && figure[i] == '0' && point > 1));  // no leading zero
        tenths = tenths * 10 + (figure[i] - '0');
    }
    return tenths;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const int64_t fileSize = input.ConsumeIntegral<int64_t>();
    const std::string text = rondeka::FormatFileSize(fileSize);
    constexpr int64_t kKilobyte = 1024;
    constexpr int64_t kMegabyte = 1048576;
    if (fileSize <= kKilobyte) {
        Require(text == std::to_string(fileSize) + "B");
        return 0;
    }
    const bool megabytes = fileSize > kMegabyte;
    const int64_t unit = megabytes ? kMegabyte : kKilobyte;
    // Rounded half up: the shown tenths t satisfy t - 1/2 <= 10 * size / unit < t + 1/2.
    const __int128 offBy = __int128{fileSize} * 20 - Tenths(text, megabytes ? "MB" : "KB") * 2 * unit;
    Require(offBy >= -unit && offBy < unit);
    return 0;
}
