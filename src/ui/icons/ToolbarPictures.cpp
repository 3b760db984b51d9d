#include "ui/icons/ToolbarPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>

#include "ui/icons/ToolbarIcon.h"

namespace rondeka {

namespace {

constexpr qreal kGrid = 16.0;  // drawing units across a picture

void Fill(QPainter& p, qreal x, qreal y, qreal w, qreal h, const QColor& color) {
    p.fillRect(QRectF(x, y, w, h), color);
}

void FillPolygon(QPainter& p, const QPolygonF& polygon, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(polygon);
}

// A pen of whole-unit width: one-unit lines run along half-unit coordinates so they cover
// exactly one row or column of pixels at 16 px.
QPen LinePen(const QColor& color, qreal width, Qt::PenCapStyle cap = Qt::FlatCap) {
    return QPen(color, width, Qt::SolidLine, cap, Qt::MiterJoin);
}

// Runs `draw` mirrored left to right, so a picture and its mirror image share one drawing.
template <typename Draw>
void Mirrored(QPainter& p, Draw draw) {
    p.save();
    p.translate(kGrid, 0);
    p.scale(-1, 1);
    draw();
    p.restore();
}

void DrawOpenFolder(QPainter& p, const ToolbarPalette& c) {
    // The back of the folder with its tab.
    QPainterPath back;
    back.moveTo(1.5, 13.5);
    back.lineTo(1.5, 2.5);
    back.lineTo(6.5, 2.5);
    back.lineTo(8.5, 4.5);
    back.lineTo(13.5, 4.5);
    back.lineTo(13.5, 13.5);
    back.closeSubpath();
    p.setPen(LinePen(c.ink, 1));
    p.setBrush(c.accent);
    p.drawPath(back);
    // The front flap, swung open; round joins keep its sharp corners out of the margin.
    QPolygonF flap({{1.5, 13.5}, {4.5, 7.5}, {14.5, 7.5}, {12.5, 13.5}});
    QPen flapPen = LinePen(c.ink, 1);
    flapPen.setJoinStyle(Qt::RoundJoin);
    p.setPen(flapPen);
    p.setBrush(c.accentLight);
    p.drawPolygon(flap);
}

// |◀ : a bar and a triangle pointing left.
void DrawPreviousFile(QPainter& p, const ToolbarPalette& c) {
    Fill(p, 3, 3, 2, 10, c.ink);
    FillPolygon(p, QPolygonF({{13, 3}, {13, 13}, {6, 8}}), c.ink);
}

void DrawStop(QPainter& p, const ToolbarPalette& c) { Fill(p, 3, 3, 10, 10, c.ink); }

void DrawPause(QPainter& p, const ToolbarPalette& c) {
    Fill(p, 3, 3, 3, 10, c.ink);
    Fill(p, 10, 3, 3, 10, c.ink);
}

// ◀◀ : two triangles pointing left, the second starting where the first ends.
void DrawRewind(QPainter& p, const ToolbarPalette& c) {
    FillPolygon(p, QPolygonF({{8, 3}, {8, 13}, {1, 8}}), c.ink);
    FillPolygon(p, QPolygonF({{15, 3}, {15, 13}, {8, 8}}), c.ink);
}

void DrawGear(QPainter& p, const ToolbarPalette& c) {
    const QPointF centre(8, 8);
    QPainterPath gear;
    gear.addEllipse(centre, 5, 5);
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth; ++i) {
        // A tooth drawn pointing up, then turned into place about the centre.
        QPainterPath tooth;
        tooth.addRect(QRectF(7, 1, 2, 5));
        QTransform turn;
        turn.translate(centre.x(), centre.y());
        turn.rotate(i * 360.0 / kTeeth);
        turn.translate(-centre.x(), -centre.y());
        gear = gear.united(turn.map(tooth));
    }
    QPainterPath hole;
    hole.addEllipse(centre, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(c.ink);
    p.drawPath(gear.subtracted(hole));
}

// A power symbol: an open ring with a bar through its gap.
void DrawExit(QPainter& p, const ToolbarPalette& c) {
    p.setPen(LinePen(c.ink, 2, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(2.5, 3, 11, 11);
    p.drawArc(ring, 125 * 16, 290 * 16);
    Fill(p, 7, 1, 2, 7, c.ink);
}

// ↺ : three quarters of a ring with an arrow head at the top, turning back to the start.
void DrawReplay(QPainter& p, const ToolbarPalette& c) {
    p.setPen(LinePen(c.ink, 2));
    p.setBrush(Qt::NoBrush);
    QPainterPath arc;
    arc.arcMoveTo(QRectF(3, 4, 10, 10), 90);
    arc.arcTo(QRectF(3, 4, 10, 10), 90, -270);
    p.drawPath(arc);
    FillPolygon(p, QPolygonF({{8, 1}, {8, 7}, {4.5, 4}}), c.ink);
}

// A window in front of another, its title bar in the accent colour.
void DrawAlwaysInFront(QPainter& p, const ToolbarPalette& c) {
    p.setPen(LinePen(c.ink, 1));
    p.setBrush(c.paper);
    p.drawRect(QRectF(1.5, 1.5, 9, 9));
    Fill(p, 2, 2, 8, 2, c.ink);
    p.setPen(LinePen(c.ink, 1));
    p.setBrush(c.paper);
    p.drawRect(QRectF(5.5, 5.5, 9, 9));
    Fill(p, 6, 6, 8, 2, c.accent);
}

// Lines of a list, each with a bullet.
void DrawPlayList(QPainter& p, const ToolbarPalette& c) {
    for (int row = 0; row < 3; ++row) {
        const qreal y = 3 + row * 4;
        Fill(p, 2, y, 2, 2, c.accent);
        Fill(p, 6, y, 8, 2, c.ink);
    }
}

}  // namespace

const ToolbarPalette& ToolbarPalette::Choose(bool disabled, bool darkBackground) {
    // Slate ink with one blue accent on light backgrounds; light ink on dark ones.
    static const ToolbarPalette light{QColor(0x34, 0x49, 0x5e), QColor(0x2f, 0x80, 0xed),
                                      QColor(0x9c, 0xc4, 0xf7), QColor(0xff, 0xff, 0xff)};
    static const ToolbarPalette dark{QColor(0xdc, 0xe3, 0xea), QColor(0x4a, 0x94, 0xf0),
                                     QColor(0x9c, 0xc4, 0xf7), QColor(0x4a, 0x55, 0x61)};
    static const ToolbarPalette lightDisabled{QColor(0xa8, 0xa8, 0xa8), QColor(0xbe, 0xbe, 0xbe),
                                              QColor(0xdc, 0xdc, 0xdc), QColor(0xf6, 0xf6, 0xf6)};
    static const ToolbarPalette darkDisabled{QColor(0x78, 0x78, 0x78), QColor(0x66, 0x66, 0x66),
                                             QColor(0x80, 0x80, 0x80), QColor(0x44, 0x44, 0x44)};
    if (disabled) return darkBackground ? darkDisabled : lightDisabled;
    return darkBackground ? dark : light;
}

void PaintToolbarPicture(QPainter& painter, int imageIndex, const QRect& rect,
                         const ToolbarPalette& palette) {
    const int side = std::min(rect.width(), rect.height());
    if (side <= 0) return;
    painter.save();
    // Whole-pixel offsets keep the grid on pixel boundaries when the square is centred.
    painter.translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
    painter.scale(side / kGrid, side / kGrid);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    switch (imageIndex) {
        case kImageOpenFolder:
            DrawOpenFolder(painter, palette);
            break;
        case kImagePreviousFile:
            DrawPreviousFile(painter, palette);
            break;
        case kImageStop:
            DrawStop(painter, palette);
            break;
        case kImagePause:
            DrawPause(painter, palette);
            break;
        case kImageNextFile:
            Mirrored(painter, [&] { DrawPreviousFile(painter, palette); });
            break;
        case kImageSettings:
            DrawGear(painter, palette);
            break;
        case kImageExit:
            DrawExit(painter, palette);
            break;
        case kImageRewind:
            DrawRewind(painter, palette);
            break;
        case kImageFastForward:
            Mirrored(painter, [&] { DrawRewind(painter, palette); });
            break;
        case kImageReplay:
            DrawReplay(painter, palette);
            break;
        case kImageAlwaysInFront:
            DrawAlwaysInFront(painter, palette);
            break;
        case kImagePlayList:
            DrawPlayList(painter, palette);
            break;
        default:
            break;
    }
    painter.restore();
}

}  // namespace rondeka
