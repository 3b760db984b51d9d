#pragma once
// An INI file held in memory as the lines it was read from, so that changing one key rewrites
// that key's line and nothing else: comments, blank lines, other sections, keys of no interest
// and each line's own ending (CR LF, LF or a lone CR) are written back byte for byte.
//
// A file is read as the classic profile-file functions read it, so that one edited by hand or
// copied from elsewhere gives the same values here as there:
// - a line ends at LF, at CR LF or at a lone CR (as an old editor may leave);
// - a section starts at a line "[name]" and runs to the next such line; the first section
//   with the name counts, and names are matched without regard to ASCII letter case;
// - a key line is "key=value" inside a section; a line starting with ";" is a comment, and
//   no other character starts one ("#k=1" holds the key "#k"); keys are matched without
//   regard to ASCII letter case; the first matching line counts;
// - blanks (space, tab, vertical tab) around a line, a section name, a key and a value are
//   not part of them;
// - a value enclosed in a pair of matching quotation marks (" or ') is read without that one
//   pair; what lies between them, blanks included, is the value;
// - setting a key that exists rewrites its line as "key=value", keeping the key's spelling
//   from the file and the line's ending; a new key goes after the last key line of its
//   section; a missing section is added at the end of the file; lines that the document adds
//   end in CR LF;
// - bytes are not interpreted: any encoding passes through untouched.
//
// Writing departs from the classic functions in two places, so that every value written reads
// back as written (its blanks at either end aside):
// - a pair that would not read back as the same key on one line is refused (see SetValue);
//   the classic write stores it, and the file then reads otherwise;
// - a value that itself starts and ends with the same quotation mark is stored inside one
//   more pair of double quotation marks, which reading removes again; the classic write stores
//   it bare, and reading then loses the value's own marks.
// A byte order mark in front of the first line does not hide a section header there, so a file
// saved by an editor that adds one keeps its first section.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rondeka {

class IniDocument {
public:
    // Splits bytes into lines ending at LF, CR LF or a lone CR.
    static IniDocument Parse(std::string_view bytes);

    // The lines as they were read, with the changes made since.
    std::string Serialize() const;

    // The value of key in section, without the blanks around it and without the pair of
    // quotation marks that encloses it, if any; nullopt when the section or the key is missing.
    // A key present with nothing after "=" (or only "\"\"") gives "".
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    // Sets key in section to value, so that Value gives value back without its end blanks.
    // Answers false, and changes nothing, when the pair cannot be stored as one line that reads
    // back as the same key: an empty key, a key or section holding "=" / "]" / a line break (CR
    // or LF) / a zero byte, a key starting with ";" or "[", or a value holding a line break or a
    // zero byte.
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);

private:
    struct Line {
        std::string text;    // without its ending
        std::string ending;  // "\r\n", "\n", "\r", or "" for a last line without one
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
