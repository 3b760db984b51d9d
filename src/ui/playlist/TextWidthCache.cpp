/*
 * Sums per-character advances from one QFontMetricsF. The constructor reads the ASCII advances
 * into a table; other characters are asked of the font on first use and kept in a hash.
 */
#include "ui/playlist/TextWidthCache.h"

#include <cmath>

namespace rondeka {

TextWidthCache::TextWidthCache(const QFont& font) : metrics_(font) {
    for (char16_t c = 0; c < ascii_.size(); ++c) ascii_[c] = metrics_.horizontalAdvance(QChar(c));
}

int TextWidthCache::Width(const QString& text) {
    qreal width = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text.at(i).unicode();
        if (unit < ascii_.size()) {
            width += ascii_[unit];
        } else if (QChar::isHighSurrogate(unit) && i + 1 < size &&
                   text.at(i + 1).isLowSurrogate()) {
            // A valid surrogate pair counts as one character and ++i skips its low half; an
            // unpaired surrogate goes to the last branch alone.
            width += Advance(QChar::surrogateToUcs4(unit, text.at(i + 1).unicode()));
            ++i;
        } else {
            width += Advance(unit);
        }
    }
    return static_cast<int>(std::ceil(width));
}

qreal TextWidthCache::Advance(char32_t character) {
    auto known = others_.constFind(character);
    if (known != others_.constEnd()) return *known;
    const qreal advance = metrics_.horizontalAdvance(QString::fromUcs4(&character, 1));
    others_.insert(character, advance);
    return advance;
}

}  // namespace rondeka
