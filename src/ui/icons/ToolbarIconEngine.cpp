#include "ui/icons/ToolbarIconEngine.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <utility>

#include "ui/icons/ToolbarPictures.h"

namespace rondeka {

ToolbarIconEngine::ToolbarIconEngine(int imageIndex) : imageIndex_(imageIndex) {}

void ToolbarIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                              QIcon::State /*state*/) {
    // Follow the application's colour scheme, so the pictures stay visible on a dark theme.
    const bool darkBackground =
        QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    const ToolbarPalette& palette = ToolbarPalette::Choose(mode == QIcon::Disabled, darkBackground);
    PaintToolbarPicture(*painter, imageIndex_, rect, palette);
}

QPixmap ToolbarIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    if (size.isEmpty()) return QPixmap();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        paint(&painter, image.rect(), mode, state);
    }
    return QPixmap::fromImage(std::move(image));
}

QPixmap ToolbarIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                        qreal /*scale*/) {
    // `size` is already in device pixels; drawing at that size is what keeps it sharp.
    return pixmap(size, mode, state);
}

QIconEngine* ToolbarIconEngine::clone() const { return new ToolbarIconEngine(imageIndex_); }

QString ToolbarIconEngine::key() const { return QStringLiteral("RondekaToolbarIcon"); }

}  // namespace rondeka
