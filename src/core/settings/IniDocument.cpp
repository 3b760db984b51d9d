#include "core/settings/IniDocument.h"

#include "core/text/AsciiText.h"

namespace rondeka {

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kLineBreaks = "\r\n";

// text without the blanks of the profile-file functions (spaces, tabs, vertical tabs) at
// either end.
std::string_view TrimIniBlanks(std::string_view text) { return TrimBlanks(text, " \t\v"); }

// True when a value (already trimmed) is enclosed in a pair of matching quotation marks, which
// reading removes.
bool IsQuoted(std::string_view value) {
    return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
           value.back() == value.front();
}

// The section name of a header line "[name]" (blanks allowed around either), else nullopt.
std::optional<std::string_view> SectionNameOf(std::string_view line) {
    const std::string_view trimmed = TrimIniBlanks(line);
    if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
    const auto close = trimmed.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return TrimIniBlanks(trimmed.substr(1, close - 1));
}

bool IsComment(std::string_view trimmedLine) {
    return !trimmedLine.empty() && trimmedLine.front() == ';';
}

struct KeyLine {
    std::string_view key;    // trimmed, as spelt in the file
    std::string_view value;  // trimmed, quotation marks still on
};

std::optional<KeyLine> KeyLineOf(std::string_view line) {
    const std::string_view trimmed = TrimIniBlanks(line);
    if (IsComment(trimmed) || SectionNameOf(line)) return std::nullopt;
    const auto equals = trimmed.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    KeyLine keyLine{TrimIniBlanks(trimmed.substr(0, equals)),
                    TrimIniBlanks(trimmed.substr(equals + 1))};
    if (keyLine.key.empty()) return std::nullopt;
    return keyLine;
}

bool HoldsAny(std::string_view text, std::string_view bytes) {
    return text.find_first_of(bytes) != std::string_view::npos;
}

// The text after "=" that reads back as value without its end blanks: value as given, unless
// reading would take off quotation marks of its own, which one more pair then protects.
std::string StoredValue(std::string_view value) {
    const std::string_view trimmed = TrimIniBlanks(value);
    if (IsQuoted(trimmed)) return "\"" + std::string(trimmed) + "\"";
    return std::string(value);
}

const std::string_view kLineBreaksAndZero{"\r\n\0", 3};

}  // namespace

IniDocument IniDocument::Parse(std::string_view bytes) {
    IniDocument document;
    size_t start = 0;
    while (start < bytes.size()) {
        const auto lineBreak = bytes.find_first_of(kLineBreaks, start);
        Line line;
        if (lineBreak == std::string_view::npos) {
            line.text = bytes.substr(start);
            start = bytes.size();
        } else {
            line.text = bytes.substr(start, lineBreak - start);
            const bool crLf = bytes.substr(lineBreak, 2) == kCrLf;
            line.ending = bytes.substr(lineBreak, crLf ? 2 : 1);
            start = lineBreak + line.ending.size();
        }
        document.lines_.push_back(std::move(line));
    }
    return document;
}

std::string IniDocument::Serialize() const {
    std::string bytes;
    for (const Line& line : lines_) {
        bytes += line.text;
        bytes += line.ending;
    }
    return bytes;
}

std::optional<size_t> IniDocument::FindSection(std::string_view section) const {
    const std::string_view wanted = TrimIniBlanks(section);
    for (size_t i = 0; i < lines_.size(); ++i) {
        std::string_view text = lines_[i].text;
        // A byte order mark in front of the first line belongs to the file, not to the header.
        if (i == 0 && text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
        const auto name = SectionNameOf(text);
        if (name && EqualsIgnoreAsciiCase(*name, wanted)) return i;
    }
    return std::nullopt;
}

size_t IniDocument::SectionEnd(size_t headerIndex) const {
    size_t end = headerIndex + 1;
    while (end < lines_.size() && !SectionNameOf(lines_[end].text)) ++end;
    return end;
}

std::optional<size_t> IniDocument::FindKey(size_t first, size_t end, std::string_view key) const {
    const std::string_view wanted = TrimIniBlanks(key);
    for (size_t i = first; i < end; ++i) {
        const auto keyLine = KeyLineOf(lines_[i].text);
        if (keyLine && EqualsIgnoreAsciiCase(keyLine->key, wanted)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::Value(std::string_view section,
                                              std::string_view key) const {
    const auto header = FindSection(section);
    if (!header) return std::nullopt;
    const auto index = FindKey(*header + 1, SectionEnd(*header), key);
    if (!index) return std::nullopt;
    std::string_view value = KeyLineOf(lines_[*index].text)->value;
    if (IsQuoted(value)) value = value.substr(1, value.size() - 2);
    return std::string(value);
}

void IniDocument::InsertLine(size_t index, std::string text) {
    // The line before the new one must end, or the two would run together.
    if (index > 0 && lines_[index - 1].ending.empty()) lines_[index - 1].ending = kCrLf;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index),
                  Line{std::move(text), std::string(kCrLf)});
}

bool IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    section = TrimIniBlanks(section);
    key = TrimIniBlanks(key);
    if (key.empty() || HoldsAny(key, "=") || HoldsAny(key, kLineBreaksAndZero) ||
        key.front() == ';' || key.front() == '[' || HoldsAny(section, "]") ||
        HoldsAny(section, kLineBreaksAndZero) || HoldsAny(value, kLineBreaksAndZero)) {
        return false;
    }

    auto header = FindSection(section);
    if (!header) {
        InsertLine(lines_.size(), "[" + std::string(section) + "]");
        header = lines_.size() - 1;
    }
    const size_t end = SectionEnd(*header);
    if (const auto index = FindKey(*header + 1, end, key)) {
        const std::string spelling(KeyLineOf(lines_[*index].text)->key);
        lines_[*index].text = spelling + "=" + StoredValue(value);
        return true;
    }
    size_t after = *header;
    for (size_t i = *header + 1; i < end; ++i) {
        if (KeyLineOf(lines_[i].text)) after = i;
    }
    InsertLine(after + 1, std::string(key) + "=" + StoredValue(value));
    return true;
}

}  // namespace rondeka
