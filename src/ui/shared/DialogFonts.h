#pragma once
// The fonts of the settings and extensions dialogs. Their controls were laid out for a
// Japanese sans serif of 9 points; the about page names the program in a serif face.

#include <QFont>

namespace rondeka {

// Every control of the dialogs: Noto Sans CJK JP, 9 points.
inline QFont DialogFont() {
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPointSize(9);
    return font;
}

// The program's name on the about page: Noto Serif CJK JP, 15.75 points, bold italic.
inline QFont ProgramNameFont() {
    QFont font(QStringLiteral("Noto Serif CJK JP"));
    font.setPointSizeF(15.75);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

// The version on the about page: Noto Serif CJK JP, 9.75 points, italic.
inline QFont VersionFont() {
    QFont font(QStringLiteral("Noto Serif CJK JP"));
    font.setPointSizeF(9.75);
    font.setItalic(true);
    return font;
}

}  // namespace rondeka
