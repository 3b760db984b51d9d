#pragma once
// The language the program speaks: Japanese, its own, when the desktop's language is Japanese
// or none is chosen; English for every other language.

#include <string_view>

namespace rondeka {

enum class UiLanguage { Japanese, English };

// The language for these locale variables, as POSIX reads them: the first non-empty of LC_ALL,
// LC_MESSAGES and LANG decides. None, "C", "C.<codeset>" and "POSIX" choose no language.
UiLanguage LanguageFor(std::string_view lcAll, std::string_view lcMessages, std::string_view lang);

// The language for this process's environment.
UiLanguage DesktopLanguage();

}  // namespace rondeka
