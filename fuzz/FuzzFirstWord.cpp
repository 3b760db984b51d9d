// FirstWord on any command line: the text up to its first space, nothing more or less.

#include <cstdlib>
#include <string>

#include "playlist/PathNames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string word = rondeka::FirstWord(text);
    if (text.compare(0, word.size(), word) != 0) std::abort();
    if (word.find(' ') != std::string::npos) std::abort();
    if (word.size() < text.size() && text[word.size()] != ' ') std::abort();
    return 0;
}
