#pragma once
// An INI file held in memory as the lines it was read from, so that changing one key rewrites
// that key's line and nothing else: comments, blank lines, other sections, keys of no interest
// and each line's own ending (CR LF or LF) are written back byte for byte.
//
// The rules follow the classic profile-file functions:
// - a section starts at a line "[name]" and runs to the next such line; the first section
//   with the name counts, and names are matched without regard to ASCII letter case;
// - a key line is "key=value" inside a section; lines starting with ";" or "#" are comments;
//   keys are matched without regard to ASCII letter case; the first matching line counts;
// - blanks (spaces, tabs) around the key and around the value are not part of them;
// - setting a key that exists rewrites its line as "key=value", keeping the key's spelling
//   from the file; a new key goes after the last key line of its section; a missing section
//   is added at the end of the file; lines that the document adds end in CR LF;
// - bytes are not interpreted: any encoding passes through untouched.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rondeka {

class IniDocument {
public:
    // Splits bytes into lines; LF and CR LF endings are both understood.
    static IniDocument Parse(std::string_view bytes);

    // The lines as they were read, with the changes made since.
    std::string Serialize() const;

    // The value of key in section with its surrounding blanks removed; nullopt when the
    // section or the key is missing. A key present with nothing after "=" gives "".
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    // Sets key in section to value. Answers false, and changes nothing, when the pair cannot
    // be stored as one line that reads back as the same key: an empty key, a key or section
    // holding "=" / "]" / a line break / a zero byte, a key starting with ";", "#" or "[", or a
    // value holding a line break or a zero byte.
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);

private:
    struct Line {
        std::string text;    // without its ending
        std::string ending;  // "\r\n", "\n", or "" for a last line without one
    };

    // Index of the header line of the first section named section, if any.
    std::optional<size_t> FindSection(std::string_view section) const;
    // One past the last line of the section whose header is at headerIndex.
    size_t SectionEnd(size_t headerIndex) const;
    // Lines [first, end): the index of the key line for key, if any.
    std::optional<size_t> FindKey(size_t first, size_t end, std::string_view key) const;
    void InsertLine(size_t index, std::string text);

    std::vector<Line> lines_;
};

}  // namespace rondeka
