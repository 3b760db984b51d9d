#include "ui/folder/FolderDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>

#include "ui/folder/FolderDialogController.h"
#include "ui/shared/AccessibleKeys.h"
#include "ui/shared/DialogOwner.h"
#include "ui/shared/QtText.h"
#include "ui/shared/WindowMetrics.h"
#include "ui/shared/WindowRegistry.h"
#include "ui/shared/WindowManagerHints.h"

namespace rondeka {

namespace {

constexpr double kClientWidth = 4875, kClientHeight = 5430;
// Each folder of the list keeps its path, byte for byte, to be opened by.
constexpr int kPathRole = Qt::UserRole + 1;

// The heading's two lines stand 240 twips apart, the height of a 12-point line of the designed
// font, above the folder list. Noto's glyphs fill more of their em, and its line box leaves
// more room above them than below, so a line centred the usual way would run into the next:
// at 11 points each line's ink is as high as its 240 twips, and the label draws it from its
// top edge.
constexpr double kHeadingLineHeight = 240;

class HeadingLine : public QLabel {
public:
    HeadingLine(const QString& text, QWidget* parent) : QLabel(text, parent) {
        // For whoever measures where the text stands (the tests of the captions).
        setProperty("inkFromTop", true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(0, -fontMetrics().tightBoundingRect(text()).top(), text());
    }
};

QLabel* Heading(const QString& text, double left, double top, QWidget* parent) {
    auto* label = new HeadingLine(text, parent);
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPointSize(11);
    // The designed font is a proportional one, whose kana are narrower than this font's
    // full-width ones: slightly closer letters keep the line inside the dialog.
    font.setLetterSpacing(QFont::PercentageSpacing, 94);
    label->setFont(font);
    label->adjustSize();
    label->setGeometry(Px(left, parent), Px(top, parent), label->width(),
                       Px(kHeadingLineHeight, parent));
    return label;
}

// The name a folder of the chain is shown by: its last component, "/" for the root.
QString ChainName(const std::string& folder) {
    if (folder == "/") return QStringLiteral("/");
    const std::string withoutSlash = folder.substr(0, folder.size() - 1);
    return ToQt(withoutSlash.substr(withoutSlash.rfind('/') + 1));
}

QStandardItem* FolderItem(const QIcon& icon, const QString& name, const std::string& path) {
    auto* item = new QStandardItem(icon, name);
    item->setEditable(false);
    item->setData(QByteArray(path.data(), static_cast<qsizetype>(path.size())), kPathRole);
    return item;
}

}  // namespace

FolderDialog::FolderDialog(QWidget* owner, FolderDialogController& controller,
                           WindowRegistry& windows)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      controller_(controller),
      link_(windows, WindowId::DirSel, controller, *this,
            [&controller](bool) { controller.Closing(); }),
      drives_(new QComboBox(this)),
      folders_(new QTreeView(this)),
      folderModel_(new QStandardItemModel(this)),
      continue_(new QCheckBox(QtUiText("FolderDialog", "前回の続きから"), this)),
      start_(new QPushButton(QtUiText("FolderDialog", "検索開始"), this)),
      cancel_(new QPushButton(QtUiText("FolderDialog", "キャンセル"), this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QtUiText("FolderDialog", "フォルダの選択"));
    setModal(false);
    setFixedSize(Px(kClientWidth, this), Px(kClientHeight, this));
    SetDialogOwner(this, owner);
    KeepOutOfTaskBar(this);

    drives_->setObjectName(QStringLiteral("Drive1"));
    PlaceInTwips(drives_, 120, 120, 2175, 300);
    QLabel* headingTop = Heading(QtUiText("FolderDialog", "再生するﾌｧｲﾙのある"), 2520, 0, this);
    headingTop->setObjectName(QStringLiteral("Label1_0"));
    QLabel* headingBottom =
        Heading(QtUiText("FolderDialog", "フォルダを選択します"), 2520, 240, this);
    headingBottom->setObjectName(QStringLiteral("Label1_1"));
    // The lists have no captions of their own: the heading's two lines say what the folder list
    // is for, and the drive list is named for what it holds.
    drives_->setAccessibleName(QtUiText("FolderDialog", "ドライブ"));
    folders_->setAccessibleName(headingTop->text() + QLatin1Char(' ') + headingBottom->text());

    folders_->setObjectName(QStringLiteral("Dir1"));
    folders_->setModel(folderModel_);
    folders_->setHeaderHidden(true);
    // Every line is one folder name: equal heights keep a list of thousands quick.
    folders_->setUniformRowHeights(true);
    // The tree is the way to the current folder; it is redrawn whenever a folder is opened.
    folders_->setRootIsDecorated(false);
    folders_->setItemsExpandable(false);
    folders_->setExpandsOnDoubleClick(false);
    folders_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PlaceInTwips(folders_, 120, 480, 4695, 4290);

    continue_->setObjectName(QStringLiteral("chkContinue"));
    // Designed 1575 wide; this font's caption needs a little more.
    PlaceInTwips(continue_, 120, 4800, 1650, 300);
    start_->setObjectName(QStringLiteral("Command1"));
    start_->setToolTip(QtUiText("FolderDialog", "再生可能なファイルの検索をおこないます"));
    start_->setAutoDefault(false);
    PlaceInTwips(start_, 2280, 4920, 1215, 375);
    cancel_->setObjectName(QStringLiteral("Command2"));
    cancel_->setToolTip(QtUiText("FolderDialog", "メイン画面に戻ります"));
    cancel_->setAutoDefault(false);
    PlaceInTwips(cancel_, 3600, 4920, 1215, 375);

    // Only the user's own actions are events; the controller changes the controls itself.
    connect(drives_, &QComboBox::activated, this,
            [this](int index) { controller_.DriveChosen(index); });
    // A double click opens a folder, and so does Enter (activated; some styles also activate
    // on a double click, which then opens the folder once).
    connect(folders_, &QAbstractItemView::doubleClicked, this, &FolderDialog::OpenFolderAt);
    connect(folders_, &QAbstractItemView::activated, this, &FolderDialog::OpenFolderAt);
    connect(continue_, &QCheckBox::clicked, this, [this] { controller_.ContinueClicked(); });
    connect(start_, &QPushButton::clicked, this, [this] { controller_.StartClicked(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { controller_.CancelClicked(); });

    PressFocusedButtonsOnEnter(this);
    folders_->setFocus();
    link_.Attach();
}

void FolderDialog::ShowDrives(const std::vector<std::string>& drives) {
    drives_->clear();
    for (const std::string& drive : drives) drives_->addItem(ToQt(drive));
}

void FolderDialog::SelectDrive(int index) { drives_->setCurrentIndex(index); }

void FolderDialog::ShowFolders(const std::vector<std::string>& chain,
                               const std::vector<std::string>& subFolders) {
    folderModel_->clear();
    if (chain.empty()) return;
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QStandardItem* parent = folderModel_->invisibleRootItem();
    for (const std::string& folder : chain) {
        QStandardItem* item = FolderItem(open, ChainName(folder), folder);
        parent->appendRow(item);
        parent = item;
    }
    QList<QStandardItem*> inside;
    inside.reserve(static_cast<qsizetype>(subFolders.size()));
    const std::string& current = chain.back();
    for (const std::string& name : subFolders) {
        inside.append(FolderItem(closed, ToQt(name), current + name + '/'));
    }
    parent->appendRows(inside);

    folders_->expandAll();
    const QModelIndex selected = parent->index();
    folders_->setCurrentIndex(selected);
    folders_->scrollTo(selected, QAbstractItemView::PositionAtTop);
}

void FolderDialog::OpenFolderAt(const QModelIndex& index) {
    const QByteArray path = index.data(kPathRole).toByteArray();
    if (path.isEmpty() || openPending_) return;
    // The list is rebuilt once the view has finished with the click that opened the folder.
    openPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this, path] {
            openPending_ = false;
            controller_.FolderOpened(path.toStdString());
        },
        Qt::QueuedConnection);
}

void FolderDialog::SetListsLocked(bool locked) {
    const QColor background =
        locked ? QApplication::palette().color(QPalette::Button) : QColor(Qt::white);
    for (QWidget* list : {static_cast<QWidget*>(drives_), static_cast<QWidget*>(folders_)}) {
        QPalette palette = list->palette();
        for (QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            palette.setColor(group, QPalette::Base, background);
            palette.setColor(group, QPalette::Button, background);
        }
        list->setPalette(palette);
        list->setEnabled(!locked);
    }
}

void FolderDialog::SetContinueEnabled(bool enabled) { continue_->setEnabled(enabled); }

void FolderDialog::SetContinueState(int state) {
    continue_->setTristate(state == 2);
    continue_->setCheckState(state == 1   ? Qt::Checked
                             : state == 2 ? Qt::PartiallyChecked
                                          : Qt::Unchecked);
}

int FolderDialog::ContinueState() const {
    switch (continue_->checkState()) {
        case Qt::Checked:
            return 1;
        case Qt::PartiallyChecked:
            return 2;
        default:
            return 0;
    }
}

void FolderDialog::SetContinueToolTip(const std::string& text) {
    continue_->setToolTip(ToQt(text));
}

FolderDialog::~FolderDialog() = default;

void FolderDialog::closeEvent(QCloseEvent* event) { link_.Close(*event); }

void FolderDialog::reject() { controller_.CancelClicked(); }

}  // namespace rondeka
