#pragma once
// Widths of texts in one font, fast enough for tens of thousands of lines: each character's
// advance is asked of the font once and added up after that. Kerning and ligatures only ever
// narrow a text, so the sum is never less than the shaped width; for a list line it is at most
// a few pixels more, which only adds a little room after the longest line.

#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <array>

namespace rondeka {

class TextWidthCache {
public:
    explicit TextWidthCache(const QFont& font);

    // The width in whole pixels, rounded up.
    int Width(const QString& text);

private:
    qreal Advance(char32_t character);

    // Fractional advances, added up before rounding up: whole pixels per character would
    // lose up to half a pixel at each.
    QFontMetricsF metrics_;
    std::array<qreal, 128> ascii_;  // the advances of ASCII, asked for at once
    QHash<char32_t, qreal> others_;
};

}  // namespace rondeka
