#pragma once
// An INI file on disk, read and written key by key with the rules of IniDocument. Every write
// reads the file afresh, changes the keys in memory and replaces the file atomically (see
// ReplaceFileAtomically), so a crash or a full disk never leaves it half written.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rondeka {

class IniDocument;

class IniFile {
public:
    explicit IniFile(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }

    // The document as it stands on disk; empty when the file is missing or cannot be read.
    IniDocument Load() const;

    // The value of key in section (see IniDocument::Value), at most size - 1 bytes of it
    // (nothing for a size below 2; see CutToBuffer): the cut comes after enclosing quotation marks are taken
    // off, so a value stored in quotation marks keeps as many bytes as one stored bare. Empty
    // when the file, the section or the key is missing or the file cannot be read.
    std::string ReadValue(std::string_view section, std::string_view key, int size) const;

    // Sets key in section and replaces the file; creates the file and the section when they
    // are missing. False when the pair cannot be stored (see IniDocument::SetValue), when the
    // file exists but cannot be read, or when the replacement fails; the file is then unchanged.
    bool WriteValue(std::string_view section, std::string_view key, std::string_view value);

    // Sets several keys, in order, with a single replacement of the file. The file that results
    // is exactly the one the same writes made one by one would leave. A pair that cannot be
    // stored is left out, as its own write would have failed; the answer is true only when
    // every pair went in and the file was replaced.
    bool WriteValues(std::string_view section,
                     const std::vector<std::pair<std::string, std::string>>& values);

private:
    std::string path_;
};

// Cuts a value the way a fixed buffer of size bytes would: at its first zero byte and after
// size - 1 bytes, but never inside a UTF-8 character: one that would not fit whole goes whole.
std::string CutToBuffer(std::string_view value, int size);

}  // namespace rondeka
