#pragma once
// Texts of the logic on the Qt windows. The logic's texts are UTF-8; file names that are not
// come out with replacement characters. Line breaks are written CR LF; Qt breaks lines at LF.

#include <QString>
#include <string>

#include "core/text/UiText.h"

namespace rondeka {

inline QString ToQt(const std::string& text) {
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

// A text of a window in the program's language (see UiText), for Qt.
inline QString QtUiText(const char* context, const char* source) {
    return ToQt(UiText(context, source));
}

}  // namespace rondeka
