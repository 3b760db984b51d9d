#pragma once
// The program's texts for the user. Each is written in Japanese where it is used, with a context
// naming the part of the program it belongs to, and looked up when it is shown through the
// translator of the chosen language; with none installed the Japanese text itself is shown.
// Qt's lupdate extracts the marked texts into translations/ (UiText counts as its `translate`,
// UiTextMark as its QT_TRANSLATE_NOOP), so both must be called with literal context and text.
// Settings keys, values and anything else the program compares or stores is never marked.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/text/UiLanguage.h"

namespace rondeka {

// Answers a text's translation, or an empty text when it has none.
using TextTranslator = std::function<std::string(const char* context, const char* source)>;

// Installs the translator of the program's language; Japanese needs none and shows the source
// texts.
void SetTextTranslator(UiLanguage language, TextTranslator translator);

// The language the texts are shown in: Japanese until a translator for another is installed.
UiLanguage TextLanguage();

// The text in the program's language: its translation, or the source text when there is none.
std::string UiText(const char* context, const char* source);

// Marks a text kept in a constant or a table, to be shown later through UiText with the same
// context; it is the text itself.
constexpr const char* UiTextMark(const char* /*context*/, const char* source) { return source; }

// The text with its places %1 to %9 replaced by the arguments in one pass, so that an argument
// holding "%2" stays as it is; a place without an argument stays too.
std::string FillIn(std::string_view text, std::initializer_list<std::string_view> arguments);

}  // namespace rondeka
