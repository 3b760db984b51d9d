/*
 * Keeps one process-wide translator and its language in function-local statics, looks each message
 * up through that translator, and fills the %1 to %9 placeholders. SetTextTranslator sets both
 * together, and without a translator the language stays Japanese.
 */
#include "core/text/UiText.h"

#include <utility>
#include <vector>

namespace rondeka {
namespace {

TextTranslator& InstalledTranslator() {
    static TextTranslator translator;
    return translator;
}

UiLanguage& InstalledLanguage() {
    static UiLanguage language = UiLanguage::Japanese;
    return language;
}

}  // namespace

void SetTextTranslator(UiLanguage language, TextTranslator translator) {
    InstalledLanguage() = translator ? language : UiLanguage::Japanese;
    InstalledTranslator() = std::move(translator);
}

UiLanguage TextLanguage() { return InstalledLanguage(); }

std::string UiText(const char* context, const char* source) {
    if (const TextTranslator& translate = InstalledTranslator()) {
        std::string translated = translate(context, source);
        // An empty translation falls back to the source text.
        if (!translated.empty()) return translated;
    }
    return source;
}

std::string FillIn(std::string_view text, std::initializer_list<std::string_view> arguments) {
    const std::string_view* const args = arguments.begin();
    std::string filled;
    filled.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only one digit is read, so "%12" becomes the first argument followed by "2".
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto n = static_cast<size_t>(text[i + 1] - '1');
            // A number past the arguments, such as %3 with two of them, stays in the text as
            // written.
            if (n < arguments.size()) {
                filled += args[n];
                ++i;
                continue;
            }
        }
        filled += text[i];
    }
    return filled;
}

}  // namespace rondeka
