#include "core/settings/IniFile.h"

#include "core/settings/AtomicFile.h"
#include "core/settings/IniDocument.h"

namespace rondeka {

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// How many bytes the UTF-8 character that lead begins holds; 1 for a byte that begins none.
size_t Utf8Length(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    if (byte >= 0xC2 && byte <= 0xDF) return 2;
    if (byte >= 0xE0 && byte <= 0xEF) return 3;
    if (byte >= 0xF0 && byte <= 0xF4) return 4;
    return 1;
}

// Where to cut value after at most limit bytes so that a UTF-8 character that runs past the
// limit goes whole. Bytes that are not UTF-8 (a file name in another encoding) are cut at the
// limit, as before.
size_t WholeCharacterCut(std::string_view value, size_t limit) {
    if (value.size() <= limit || !IsContinuationByte(value[limit])) return limit;
    size_t lead = limit;
    while (lead > 0 && limit - lead < 3 && IsContinuationByte(value[lead - 1])) --lead;
    if (lead == 0) return limit;
    --lead;
    return lead + Utf8Length(value[lead]) > limit ? lead : limit;
}

}  // namespace

std::string CutToBuffer(std::string_view value, int size) {
    if (size < 2) return {};
    value = value.substr(0, value.find('\0'));
    const size_t limit = static_cast<size_t>(size) - 1;
    return std::string(value.substr(0, WholeCharacterCut(value, limit)));
}

IniDocument IniFile::Load() const {
    std::string bytes;
    if (ReadWholeFile(path_, bytes) != ReadResult::Read) return {};
    return IniDocument::Parse(bytes);
}

std::string IniFile::ReadValue(std::string_view section, std::string_view key, int size) const {
    return CutToBuffer(Load().Value(section, key).value_or(std::string()), size);
}

bool IniFile::WriteValue(std::string_view section, std::string_view key, std::string_view value) {
    return WriteValues(section, {{std::string(key), std::string(value)}});
}

bool IniFile::WriteValues(std::string_view section,
                          const std::vector<std::pair<std::string, std::string>>& values) {
    std::string bytes;
    // A file that exists but cannot be read is never overwritten: its keys would be lost.
    if (ReadWholeFile(path_, bytes) == ReadResult::Failed) return false;
    IniDocument document = IniDocument::Parse(bytes);
    bool allStored = true;
    bool anyStored = false;
    for (const auto& [key, value] : values) {
        const bool stored = document.SetValue(section, key, value);
        allStored = allStored && stored;
        anyStored = anyStored || stored;
    }
    if (!anyStored) return false;
    return ReplaceFileAtomically(path_, document.Serialize()) && allStored;
}

}  // namespace rondeka
