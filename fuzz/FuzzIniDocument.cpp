// The INI layer on any bytes: every input parses and serialises back to itself; a value set
// reads back as set (blanks at either end aside); and every line that the change does not own
// stays byte for byte, in order.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/AsciiText.h"
#include "core/IniDocument.h"

namespace {

using rondeka::IniDocument;

// The lines of bytes, each with its ending.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t newline = bytes.find('\n', start);
        const size_t end = newline == std::string::npos ? bytes.size() : newline + 1;
        lines.push_back(bytes.substr(start, end - start));
        start = end;
    }
    return lines;
}

// True when line is "key=..." for key, blanks and letter case aside.
bool IsLineOfKey(const std::string& line, std::string_view key) {
    const auto equals = line.find('=');
    return equals != std::string::npos &&
           rondeka::EqualsIgnoreAsciiCase(
               rondeka::TrimBlanks(std::string_view(line).substr(0, equals)),
               rondeka::TrimBlanks(key));
}

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString(16);
    const std::string key = input.ConsumeRandomLengthString(16);
    const std::string value = input.ConsumeRandomLengthString(64);
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    IniDocument document = IniDocument::Parse(bytes);
    Require(document.Serialize() == bytes);
    const auto before = document.Value(section, key);
    if (!document.SetValue(section, key, value)) {
        Require(document.Serialize() == bytes);
        return 0;
    }
    const std::string written = document.Serialize();

    // What was written reads back, from the document and from its bytes parsed again.
    const std::string expected(rondeka::TrimBlanks(value));
    Require(document.Value(section, key) == expected);
    const IniDocument reread = IniDocument::Parse(written);
    Require(reread.Value(section, key) == expected);
    Require(reread.Serialize() == written);
    (void)before;

    // Every old line other than a line of this key is still there, in order; only a last
    // line without an ending may have gained one.
    const std::vector<std::string> oldLines = Lines(bytes);
    const std::vector<std::string> newLines = Lines(written);
    Require(newLines.size() <= oldLines.size() + 2);
    size_t at = 0;
    for (size_t i = 0; i < oldLines.size(); ++i) {
        const std::string& line = oldLines[i];
        if (IsLineOfKey(line, key)) continue;
        const bool lastWithoutEnding = i + 1 == oldLines.size() && line.back() != '\n';
        while (at < newLines.size() && newLines[at] != line &&
               !(lastWithoutEnding && newLines[at] == line + "\r\n")) {
            ++at;
        }
        Require(at < newLines.size());
        ++at;
    }
    return 0;
}
