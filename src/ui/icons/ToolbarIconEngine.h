#pragma once
// Renders one toolbar picture as vector drawing, so every size and screen scale gets its own
// sharp rendering instead of a stretched bitmap.

#include <QIconEngine>

namespace rondeka {

class ToolbarIconEngine : public QIconEngine {
public:
    explicit ToolbarIconEngine(int imageIndex);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    // Both hand back a pixmap on a transparent background (QIconEngine's own leaves it
    // uninitialised); the disabled mode is drawn in greys.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    int imageIndex_;
};

}  // namespace rondeka
