/*
 * Checks that UiText returns a translation only when a process-wide translator, set by
 * SetTextTranslator, knows the context and source pair. Otherwise it returns the source text.
 * TextLanguage reports the language given with that translator. FillIn replaces each "%N" place by
 * its argument.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/text/UiText.h"

namespace rondeka {
namespace {

TEST(UiTextTest, TheSourceTextUnlessTheTranslatorKnowsIt) {
    EXPECT_EQ(UiText("Test", "終了"), "終了");
    EXPECT_EQ(TextLanguage(), UiLanguage::Japanese);
    // The translator answers "" for unknown pairs, which UiText treats as no translation.
    SetTextTranslator(UiLanguage::English, [](const char* context, const char* source) {
        if (std::string(context) == "Test" && std::string(source) == "終了") return "Exit";
        return "";
    });
    EXPECT_EQ(TextLanguage(), UiLanguage::English);
    EXPECT_EQ(UiText("Test", "終了"), "Exit");
    EXPECT_EQ(UiText("Other", "終了"), "終了");  // the context counts
    EXPECT_EQ(UiText("Test", "設定"), "設定");
    // An empty translator restores the Japanese source texts, so the global state does not leak
    // into other tests.
    SetTextTranslator(UiLanguage::Japanese, {});
    EXPECT_EQ(UiText("Test", "終了"), "終了");
    EXPECT_EQ(TextLanguage(), UiLanguage::Japanese);
}

TEST(UiTextTest, FillInReplacesEachPlaceOnce) {
    struct Case {
        const char* text;
        std::initializer_list<std::string_view> arguments;
        const char* expected;
    };
    // Places are filled in one pass. An argument's own "%N" stays, a lone "%" stays, and "%3"
    // without a third argument stays.
    const Case cases[] = {
        {"エラー番号「%1」%2", {"6", "ソート処理"}, "エラー番号「6」ソート処理"},
        {"%2 then %1", {"a", "b"}, "b then a"},
        // An argument's own places are not filled again.
        {"%1 から再生します。", {"/m/%2%1"}, "/m/%2%1 から再生します。"},
        {"%1%", {"50"}, "50%"},
        {"%3 %1", {"x"}, "%3 x"},
        {"100%1", {""}, "100"},
    };
    for (const Case& c : cases) EXPECT_EQ(FillIn(c.text, c.arguments), c.expected) << c.text;
}

}  // namespace
}  // namespace rondeka
