#include <gtest/gtest.h>

#include "core/text/UiLanguage.h"

namespace rondeka {
namespace {

struct LocaleCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    UiLanguage expected;
};

TEST(UiLanguageTest, TheFirstSetVariableChoosesAndNoLanguageMeansJapanese) {
    constexpr auto ja = UiLanguage::Japanese;
    constexpr auto en = UiLanguage::English;
    const LocaleCase cases[] = {
        {"", "", "", ja},
        {"", "", "ja", ja},
        {"", "", "ja_JP.UTF-8", ja},
        {"", "", "ja_JP.eucJP", ja},
        {"", "", "C", ja},
        {"", "", "C.UTF-8", ja},
        {"", "", "POSIX", ja},
        {"", "", "en_US.UTF-8", en},
        {"", "", "de_DE", en},
        {"", "", "fr", en},
        {"", "", "jv_ID", en},  // Javanese: "j" alone is not Japanese
        {"", "", "sr_RS@latin", en},
        // LC_ALL over LC_MESSAGES over LANG; an empty one passes the choice on.
        {"en_US.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", en},
        {"C", "en_GB.UTF-8", "en_GB.UTF-8", ja},
        {"", "ja_JP.UTF-8", "en_US.UTF-8", ja},
        {"", "de_DE.UTF-8", "ja_JP.UTF-8", en},
        {"", "", "ja_JP@modifier", ja},
        // A modifier straight after the language ends it too.
        {"", "", "ja@modifier", ja},
        {"", "", "C@x", ja},
        {"", "", "POSIX@x", ja},
        {"", "POSIX", "de_DE", ja},
    };
    for (const LocaleCase& c : cases) {
        EXPECT_EQ(LanguageFor(c.lcAll, c.lcMessages, c.lang), c.expected)
            << "LC_ALL=" << c.lcAll << " LC_MESSAGES=" << c.lcMessages << " LANG=" << c.lang;
    }
}

}  // namespace
}  // namespace rondeka
