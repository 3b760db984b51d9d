/*
 * Chooses the interface language from the locale variables: the first non-empty one is cut to its
 * language part, and only "ja", "C", "POSIX" or no language pick Japanese.
 */
#include "core/text/UiLanguage.h"

#include <cstdlib>

namespace rondeka {
namespace {

// "ll", "ll_CC", "ll.codeset", "ll@modifier" and their combinations: the language part.
std::string_view LanguagePart(std::string_view locale) {
    // With no separator, npos keeps the whole text; "ja_JP.UTF-8" gives "ja".
    return locale.substr(0, locale.find_first_of("_.@"));
}

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable reads as empty, so the next one in order decides.
    return value != nullptr ? value : "";
}

}  // namespace

UiLanguage LanguageFor(std::string_view lcAll, std::string_view lcMessages, std::string_view lang) {
    std::string_view locale;
    for (std::string_view v : {lcAll, lcMessages, lang}) {
        if (!v.empty()) {
            locale = v;
            break;
        }
    }
    const std::string_view language = LanguagePart(locale);
    if (language.empty() || language == "C" || language == "POSIX" || language == "ja") {
        return UiLanguage::Japanese;
    }
    return UiLanguage::English;
}

UiLanguage DesktopLanguage() {
    return LanguageFor(Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG"));
}

}  // namespace rondeka
