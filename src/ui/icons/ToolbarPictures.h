#pragma once
// The drawings behind the toolbar's pictures. Each is laid out on a 16 x 16 grid with a one-unit
// clear margin, and its straight edges fall on whole units, so it is pixel-sharp at 16 px and at
// every whole multiple of it.

#include <QColor>
#include <QRect>

class QPainter;

namespace rondeka {

// The colours of one look: every picture uses only these.
struct ToolbarPalette {
    QColor ink;          // outlines and the playback symbols
    QColor accent;       // the one highlight colour
    QColor accentLight;  // large areas in the highlight colour
    QColor paper;        // the inside of drawn windows

    // The look for a light or a dark window background. The disabled looks are greys only,
    // closer to the background than the normal ink, so a disabled button reads as unavailable.
    static const ToolbarPalette& Choose(bool disabled, bool darkBackground);
};

// Draws picture `imageIndex` (1..12) in the largest centred square of `rect`. The background is
// left untouched; an index outside 1..12 draws nothing.
void PaintToolbarPicture(QPainter& painter, int imageIndex, const QRect& rect,
                         const ToolbarPalette& palette);

}  // namespace rondeka
