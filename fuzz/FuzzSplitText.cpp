// SplitText on any text and delimiter: the pieces joined with the delimiter give the text
// back, and no piece holds the delimiter.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>

#include "core/media/ExtensionList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string delimiter = input.ConsumeRandomLengthString(4);
    const std::string text = input.ConsumeRemainingBytesAsString();
    const auto pieces = rondeka::SplitText(text, delimiter);
    if (text.empty()) {
        if (!pieces.empty()) std::abort();
        return 0;
    }
    std::string joined;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) joined += delimiter;
        joined += pieces[i];
        if (!delimiter.empty() && pieces[i].find(delimiter) != std::string::npos) std::abort();
    }
    if (joined != text) std::abort();
    return 0;
}
