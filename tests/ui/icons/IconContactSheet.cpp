// Saves a contact sheet of the toolbar pictures for looking them over by eye:
//   RONDEKA_ICON_SHEET=/tmp/icons.png icon_contact_sheet
// Rows, top to bottom: 16, 32 and 64 px, each normal then disabled; then the 16 px pictures
// enlarged four times (normal, disabled) so single pixels can be judged. Columns are image
// indexes 1..12. Each picture is shown twice: under a light colour scheme, then under a dark one.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <cstdio>
#include <cstdlib>

#include "ui/icons/ToolbarIcon.h"

namespace {

constexpr int kCell = 80;  // a 64 px picture plus room around it

struct Row {
    int size;
    QIcon::Mode mode;
    int zoom;
};

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const char* path = std::getenv("RONDEKA_ICON_SHEET");
    if (path == nullptr || *path == '\0') {
        std::fprintf(stderr, "set RONDEKA_ICON_SHEET to the PNG file to write\n");
        return 2;
    }

    const Row rows[] = {{16, QIcon::Normal, 1}, {16, QIcon::Disabled, 1},
                        {32, QIcon::Normal, 1}, {32, QIcon::Disabled, 1},
                        {64, QIcon::Normal, 1}, {64, QIcon::Disabled, 1},
                        {16, QIcon::Normal, 4}, {16, QIcon::Disabled, 4}};
    constexpr int kRows = sizeof(rows) / sizeof(rows[0]);
    QImage sheet(rondeka::kToolbarImageCount * kCell * 2, kRows * kCell, QImage::Format_RGB32);
    QPainter painter(&sheet);
    const QColor backgrounds[] = {QColor(0xef, 0xef, 0xef), QColor(0x2b, 0x2b, 0x2b)};
    for (int half = 0; half < 2; ++half) {
        // The pictures follow the application's colour scheme: give each half its own.
        QGuiApplication::setPalette(QPalette(backgrounds[half]));
        for (int r = 0; r < kRows; ++r) {
            const QSize size(rows[r].size, rows[r].size);
            const int shown = rows[r].size * rows[r].zoom;
            for (int index = 1; index <= rondeka::kToolbarImageCount; ++index) {
                const QImage picture =
                    rondeka::ToolbarIcon(index).pixmap(size, 1.0, rows[r].mode).toImage();
                const QRect cell((index - 1) * 2 * kCell + half * kCell, r * kCell, kCell, kCell);
                painter.fillRect(cell, backgrounds[half]);
                const QRect target(cell.x() + (kCell - shown) / 2, cell.y() + (kCell - shown) / 2,
                                   shown, shown);
                painter.drawImage(target, picture);  // no smoothing: enlarged pixels stay square
            }
        }
    }
    painter.end();
    if (!sheet.save(QString::fromLocal8Bit(path), "PNG")) {
        std::fprintf(stderr, "could not write %s\n", path);
        return 1;
    }
    return 0;
}
