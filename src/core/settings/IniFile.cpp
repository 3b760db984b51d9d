#include "core/settings/IniFile.h"

#include "core/settings/AtomicFile.h"
#include "core/settings/IniDocument.h"

namespace rondeka {

std::string CutToBuffer(std::string_view value, int size) {
    if (size < 2) return {};
    value = value.substr(0, value.find('\0'));
    return std::string(value.substr(0, static_cast<size_t>(size) - 1));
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
