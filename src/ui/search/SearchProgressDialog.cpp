/*
 * Builds the progress dialog at fixed places, sends Cancel and each close to the controller, and
 * shows what the controller draws through the three view calls. The window link is attached last,
 * after every widget exists and the dialog is centred. Esc is turned into a close, so it passes
 * through closeEvent and the link just as the close box does.
 */
#include "ui/search/SearchProgressDialog.h"

#include <QCloseEvent>
#include <QFontMetrics>

#include "ui/search/SearchProgressController.h"
#include "ui/shared/DialogOwner.h"
#include "ui/shared/QtText.h"
#include "ui/shared/WindowMetrics.h"
#include "ui/shared/WindowRegistry.h"

namespace rondeka {

namespace {
constexpr double kClientWidth = 5235, kClientHeight = 1680;
// Also the right margin: ShowFolder takes twice this width off the dialog's width to get the room
// for the folder text.
constexpr double kFolderLeft = 120;
}  // namespace

SearchProgressDialog::SearchProgressDialog(QWidget* parent, SearchProgressController& controller,
                                           WindowRegistry& windows)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      controller_(controller),
      link_(windows, WindowId::Seek, controller, *this,
            [&controller](bool closedByUser) { controller.Closing(closedByUser); }),
      heading_(new QLabel(QtUiText("SearchProgressDialog", "以下のフォルダを検索中"), this)),
      folder_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      cancel_(new QPushButton(QtUiText("SearchProgressDialog", "キャンセル"), this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QtUiText("SearchProgressDialog", "検索中"));
    // Modeless, so it does not block other windows by itself; the main window is disabled
    // elsewhere and enabled again on cancel.
    setModal(false);
    setFixedSize(Px(kClientWidth, this), Px(kClientHeight, this));
    // Not a Qt child of the main window, which may be disabled during the search.
    SetDialogOwner(this, parent);

    QFont headingFont(QStringLiteral("Noto Sans CJK JP"));
    headingFont.setPointSize(12);
    heading_->setFont(headingFont);
    heading_->adjustSize();
    heading_->move(Px(1320, this), Px(120, this));

    folder_->move(Px(kFolderLeft, this), Px(480, this));
    heading_->setBuddy(bar_);  // the heading names the busy bar
    bar_->setRange(0, 100);
    bar_->setTextVisible(false);
    PlaceInTwips(bar_, 120, 720, 4935, 255);
    PlaceInTwips(cancel_, 1800, 1080, 1695, 495);
    connect(cancel_, &QPushButton::clicked, this, [this] { controller_.CancelClicked(); });

    // Needs the fixed size set above, since rect() gives the dialog's own centre.
    move(ScreenGeometry(parent).center() - rect().center());
    link_.Attach();
}

void SearchProgressDialog::ShowFolder(const std::string& folder) {
    // A long path is cut in its middle so that both its start and the folder's name show.
    const int room = width() - 2 * Px(kFolderLeft, this);
    // Example: a path too wide for room keeps its first and last characters with an ellipsis
    // between them; a short path is shown whole.
    folder_->setText(folder_->fontMetrics().elidedText(ToQt(folder), Qt::ElideMiddle, room));
    folder_->adjustSize();
}

void SearchProgressDialog::ShowProgress(int value) { bar_->setValue(value); }

void SearchProgressDialog::ShowTitle(const std::string& title) { setWindowTitle(ToQt(title)); }

SearchProgressDialog::~SearchProgressDialog() = default;

void SearchProgressDialog::closeEvent(QCloseEvent* event) { link_.Close(*event); }

// QDialog's own reject only hides; close() also deletes the dialog through WA_DeleteOnClose and
// goes through closeEvent to the link.
void SearchProgressDialog::reject() { close(); }

}  // namespace rondeka
