// The INI layer on any bytes: every input parses and serialises back to itself; a value set
// reads back as set (blanks at either end aside), from the document and from its bytes parsed
// again; every line that the change does not own stays byte for byte, in order, where a line
// ends at LF, CR LF or a lone CR; and every other key reads as it did before.
//
// The last byte of the input chooses how the rest is taken: as raw bytes (the section, key,
// value and another section and key, then the file), or as tokens from a small alphabet of the
// characters that the rules turn on, so that matching names, quoted values, vertical tabs and
// lone CRs come up often.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/IniDocument.h"
#include "core/text/AsciiText.h"

namespace {

using rondeka::IniDocument;

constexpr std::string_view kTokens[] = {
    "[",  "]",  "=",    ";", "#", "\"", "'", " ", "\t",           "\v",
    "\r", "\n", "\r\n", "S", "s", "k",  "K", "x", "\xEF\xBB\xBF", std::string_view("\0", 1),
};

std::string Token(FuzzedDataProvider& input) {
    return std::string(kTokens[input.ConsumeIntegralInRange<size_t>(0, std::size(kTokens) - 1)]);
}

std::string TokenString(FuzzedDataProvider& input, size_t maxTokens) {
    std::string text;
    for (size_t n = input.ConsumeIntegralInRange<size_t>(0, maxTokens); n > 0; --n) {
        text += Token(input);
    }
    return text;
}

// The lines of bytes, each with its ending: LF, CR LF or a lone CR.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            end = bytes.size();
        } else {
            end += bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end;
    }
    return lines;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\v";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    return rondeka::EqualsIgnoreAsciiCase(Trim(a), Trim(b));
}

// True when line is "key=..." for key, blanks and letter case aside.
bool IsLineOfKey(const std::string& line, std::string_view key) {
    const auto equals = line.find('=');
    return equals != std::string::npos && SameName(std::string_view(line).substr(0, equals), key);
}

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const bool tokens = input.ConsumeBool();
    std::string section, key, value, otherSection, otherKey, bytes;
    if (tokens) {
        section = TokenString(input, 3);
        key = TokenString(input, 3);
        value = TokenString(input, 6);
        otherSection = TokenString(input, 3);
        otherKey = TokenString(input, 3);
        for (const uint8_t byte : input.ConsumeRemainingBytes<uint8_t>()) {
            bytes += kTokens[byte % std::size(kTokens)];
        }
    } else {
        section = input.ConsumeRandomLengthString(16);
        key = input.ConsumeRandomLengthString(16);
        value = input.ConsumeRandomLengthString(64);
        otherSection = input.ConsumeRandomLengthString(16);
        otherKey = input.ConsumeRandomLengthString(16);
        bytes = input.ConsumeRemainingBytesAsString();
    }

    IniDocument document = IniDocument::Parse(bytes);
    Require(document.Serialize() == bytes);
    const std::optional<std::string> otherBefore = document.Value(otherSection, otherKey);
    if (!document.SetValue(section, key, value)) {
        Require(document.Serialize() == bytes);
        return 0;
    }
    const std::string written = document.Serialize();

    // What was written reads back, from the document and from its bytes parsed again.
    const std::string expected(Trim(value));
    Require(document.Value(section, key) == expected);
    const IniDocument reread = IniDocument::Parse(written);
    Require(reread.Value(section, key) == expected);
    Require(reread.Serialize() == written);

    // Any other key reads as before.
    if (!SameName(otherSection, section) || !SameName(otherKey, key)) {
        Require(reread.Value(otherSection, otherKey) == otherBefore);
    }

    // Every old line other than a line of this key is still there, in order; only a last
    // line without an ending may have gained one.
    const std::vector<std::string> oldLines = Lines(bytes);
    const std::vector<std::string> newLines = Lines(written);
    Require(newLines.size() <= oldLines.size() + 2);
    size_t at = 0;
    for (size_t i = 0; i < oldLines.size(); ++i) {
        const std::string& line = oldLines[i];
        if (IsLineOfKey(line, key)) continue;
        const bool lastWithoutEnding =
            i + 1 == oldLines.size() && line.back() != '\n' && line.back() != '\r';
        while (at < newLines.size() && newLines[at] != line &&
               !(lastWithoutEnding && newLines[at] == line + "\r\n")) {
            ++at;
        }
        Require(at < newLines.size());
        ++at;
    }
    return 0;
}
