#pragma once
// Whether a window's captions show whole: every caption fits its control, no two captions of
// one container overlap, and no captioned control sticks out of its container. What a control
// needs is measured with the font and style it is drawn with, so the checks hold at any scale
// and in any language.

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <sstream>
#include <string>

namespace rondeka::test {

// The text a control shows, or empty for one without text.
inline QString TextOf(const QWidget* w) {
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    return {};
}

// The least height that shows the ink of every line of text whole when the lines are centred
// in it, as the controls draw them: the leading above and below the glyphs may be cut.
inline int InkHeight(const QFontMetrics& fm, const QString& text) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    const int lineBox = fm.height() * static_cast<int>(lines.size());
    int inkTop = fm.height(), inkBottom = 0;  // within the first and the last line box
    for (const QString& line : lines) {
        const QRect ink = fm.tightBoundingRect(line);
        inkTop = std::min(inkTop, fm.ascent() + ink.top());
        inkBottom = std::max(inkBottom, fm.ascent() + ink.bottom() + 1);
    }
    const int spare = std::min(inkTop, fm.height() - inkBottom);
    return lineBox - 2 * std::max(spare, 0);
}

// The rows that the ink of the lines covers, from its top to just below it, when the first
// line's box starts at row firstTop and each next line's box a font height lower.
struct InkRows {
    int top, bottom;
};
inline InkRows InkOfLines(const QFontMetrics& fm, const QStringList& lines, int firstTop,
                          InkRows within) {
    for (int i = 0; i < lines.size(); ++i) {
        const QRect ink = fm.tightBoundingRect(lines[i]);
        const int baseline = firstTop + static_cast<int>(i) * fm.height() + fm.ascent();
        within.top = std::min(within.top, baseline + ink.top());
        within.bottom = std::max(within.bottom, baseline + ink.bottom() + 1);
    }
    return within;
}

// A label places its lines by its alignment within its contents rectangle (or, for one that
// says so, draws its one line's ink from its top edge). The height it needs: its own, grown by
// as much as the ink lies outside it.
inline int LabelInkNeed(const QLabel* label) {
    const QFontMetrics fm = label->fontMetrics();
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    InkRows ink{0, fm.tightBoundingRect(label->text()).height()};
    if (!label->property("inkFromTop").toBool()) {
        const int block = fm.height() * static_cast<int>(lines.size());
        const QRect box = label->contentsRect();
        int top = box.top() + (box.height() - block) / 2;
        if (label->alignment() & Qt::AlignTop) top = box.top();
        if (label->alignment() & Qt::AlignBottom) top = box.bottom() + 1 - block;
        ink = InkOfLines(fm, lines, top, {label->height(), 0});
    }
    return label->height() + std::max(0, -ink.top) + std::max(0, ink.bottom - label->height());
}

// The size a control needs to show its whole caption: its own preferred width (indicator,
// frame and indent included) and the height of the caption's ink. A push button needs only
// its text and its margin, not the style's preferred minimum width.
inline QSize NeededSize(const QWidget* w) {
    const QFontMetrics fm = w->fontMetrics();
    const QString text = TextOf(w);
    int width = w->sizeHint().width();
    if (qobject_cast<const QPushButton*>(w) != nullptr) {
        width = fm.horizontalAdvance(text) +
                w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
    } else if (qobject_cast<const QGroupBox*>(w) != nullptr) {
        width = fm.horizontalAdvance(text) + 2 * fm.averageCharWidth();
    }
    int height = InkHeight(fm, text);
    if (const auto* label = qobject_cast<const QLabel*>(w)) height = LabelInkNeed(label);
    if (qobject_cast<const QCheckBox*>(w) != nullptr) {
        height = std::max(height, w->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, w));
    } else if (qobject_cast<const QRadioButton*>(w) != nullptr) {
        height = std::max(height,
                          w->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, w));
    }
    return {width, height};
}

// Where a control's caption shows: its needed width from the left, the needed height centred.
// A check box's or radio button's caption is only as high as its ink (and its indicator) where
// the centred lines put it: Latin letters sit low in the line box, so a caption with descenders
// needs nearly the whole of it to show whole, yet its ink leaves the top of the box free.
inline QRect CaptionRect(const QWidget* w) {
    const QSize need = NeededSize(w);
    const QRect g = w->geometry();
    const int width = std::min(g.width(), need.width());
    int indicator = 0;
    if (qobject_cast<const QCheckBox*>(w) != nullptr) {
        indicator = w->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, w);
    } else if (qobject_cast<const QRadioButton*>(w) != nullptr) {
        indicator = w->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, w);
    } else {
        const int height = std::min(g.height(), need.height());
        return {g.left(), g.top() + (g.height() - height) / 2, width, height};
    }
    const QFontMetrics fm = w->fontMetrics();
    const QStringList lines = TextOf(w).split(QLatin1Char('\n'));
    const int first = (g.height() - fm.height() * static_cast<int>(lines.size())) / 2;
    const int indicatorTop = (g.height() - indicator) / 2;
    const InkRows ink = InkOfLines(fm, lines, first, {indicatorTop, indicatorTop + indicator});
    const int top = std::max(ink.top, 0);
    const int bottom = std::min(ink.bottom, g.height());
    return {g.left(), g.top() + top, width, bottom - top};
}

// Every control of window with a caption that is too small for it, with what it needs.
inline std::string CaptionsThatDoNotFit(const QWidget* window) {
    std::ostringstream out;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isHidden() || TextOf(w).isEmpty()) continue;
        const QSize need = NeededSize(w);
        if (need.width() > w->width() || need.height() > w->height()) {
            out << TextOf(w).toStdString() << ": " << w->width() << "x" << w->height() << " needs "
                << need.width() << "x" << need.height() << "\n";
        }
    }
    return out.str();
}

// Pairs of captioned controls of one container whose captions overlap, and captioned
// controls that stick out of their container.
inline std::string Overlaps(const QWidget* window) {
    std::ostringstream out;
    const auto controls = window->findChildren<QWidget*>();
    for (const QWidget* a : controls) {
        if (a->isHidden() || a->parentWidget() == nullptr || TextOf(a).isEmpty()) continue;
        if (!a->parentWidget()->rect().contains(a->geometry())) {
            out << TextOf(a).toStdString() << " sticks out of its container\n";
        }
        for (const QWidget* b : controls) {
            if (b <= a || b->isHidden() || b->parentWidget() != a->parentWidget()) continue;
            if (TextOf(b).isEmpty() || !CaptionRect(a).intersects(CaptionRect(b))) continue;
            out << TextOf(a).toStdString() << " overlaps " << TextOf(b).toStdString() << "\n";
        }
    }
    return out.str();
}

}  // namespace rondeka::test
