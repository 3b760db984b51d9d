/*
 * Builds the search progress dialog at a fixed size with every control placed in twips. The
 * setters only store the latest folder, bar value and title, and ApplyPending draws them. The
 * Cancel button reports a cancel at once with true. The close box and Esc both go through close(),
 * and closeEvent reports them with false unless CloseByProgram set its flag first.
 */
#include "ui/SearchProgressDialog.h"

#include <QCloseEvent>
#include <QFontMetrics>

#include "ui/WindowMetrics.h"

namespace rondeka {

namespace {
constexpr double kClientWidth = 5235, kClientHeight = 1680;
constexpr double kFolderLeft = 120;
}  // namespace

SearchProgressDialog::SearchProgressDialog(QWidget* parent,
                                           std::function<void(bool)> onUserCancel)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      onUserCancel_(std::move(onUserCancel)),
      heading_(new QLabel(QStringLiteral("以下のフォルダを検索中"), this)),
      folder_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      cancel_(new QPushButton(QStringLiteral("キャンセル"), this)) {
    setWindowTitle(QStringLiteral("検索中"));
    setModal(false);
    // The size is fixed from the twips constants, so width() in ApplyPending is this width
    // converted to pixels.
    setFixedSize(Px(kClientWidth, this), Px(kClientHeight, this));

    QFont headingFont(QStringLiteral("Noto Sans CJK JP"));
    headingFont.setPointSize(12);
    heading_->setFont(headingFont);
    // Sized to the larger font before it is placed, so the label is not clipped.
    heading_->adjustSize();
    heading_->move(Px(1320, this), Px(120, this));

    folder_->move(Px(kFolderLeft, this), Px(480, this));
    bar_->setRange(0, 100);
    bar_->setTextVisible(false);
    PlaceInTwips(bar_, 120, 720, 4935, 255);
    PlaceInTwips(cancel_, 1800, 1080, 1695, 495);
    connect(cancel_, &QPushButton::clicked, this, [this] { onUserCancel_(true); });
}

void SearchProgressDialog::SetFolder(const QString& folder) { pendingFolder_ = folder; }
void SearchProgressDialog::SetProgress(int value) { pendingProgress_ = value; }
void SearchProgressDialog::SetTitle(const QString& title) { pendingTitle_ = title; }

void SearchProgressDialog::ApplyPending() {
    // A long path is cut in its middle so that both its start and the folder's name show.
    const int room = width() - 2 * Px(kFolderLeft, this);
    // For example, at 96 DPI the width is 5235 twips, or 349 px, and each margin is 120 twips, or
    // 8 px, so a path wider than 333 px loses its middle.
    folder_->setText(folder_->fontMetrics().elidedText(pendingFolder_, Qt::ElideMiddle, room));
    folder_->adjustSize();
    bar_->setValue(pendingProgress_);
    // An empty pending title keeps the title already shown.
    if (!pendingTitle_.isEmpty()) setWindowTitle(pendingTitle_);
}

void SearchProgressDialog::CloseByProgram() {
    closingByProgram_ = true;
    close();
}

void SearchProgressDialog::closeEvent(QCloseEvent* event) {
    // The flag is set only by CloseByProgram and never cleared.
    if (!closingByProgram_) onUserCancel_(false);
    event->accept();
}

// Sends Esc through close() rather than QDialog's default, so closeEvent sees it and reports it
// like the close box.
void SearchProgressDialog::reject() { close(); }

}  // namespace rondeka
