#include "ui/extensions/AddExtDialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <utility>

#include "core/UserInterface.h"
#include "ui/extensions/AddExtController.h"
#include "ui/shared/AccessibleKeys.h"
#include "ui/shared/DialogFonts.h"
#include "ui/shared/QtText.h"
#include "ui/shared/WindowMetrics.h"
#include "ui/shared/WindowRegistry.h"

namespace rondeka {

namespace {
constexpr double kClientWidth = 4125, kClientHeight = 2430;
}  // namespace

AddExtDialog::AddExtDialog(QWidget* parent, const QWidget* owner, AddExtController& controller,
                           WindowRegistry& windows)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      controller_(controller),
      link_(windows, WindowId::AddExt, controller, *this),
      text_(new QLineEdit(this)),
      list_(new QListWidget(this)),
      add_(new QPushButton(QtUiText("AddExtDialog", "追加 ->"), this)),
      delete_(new QPushButton(QtUiText("AddExtDialog", "<- 削除"), this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QtUiText("AddExtDialog", "拡張子の追加と削除"));
    setFont(DialogFont());
    setFixedSize(Px(kClientWidth, this), Px(kClientHeight, this));

    // The two labels were designed 180 high, 1080 and 1425 wide, the second at 2730, 90; it
    // now ends where the list does. In English the first label and the two buttons are wider.
    const bool english = TextLanguage() == UiLanguage::English;
    auto* textCaption = new QLabel(QtUiText("AddExtDialog", "新しい拡張子 "), this);
    PlaceInTwips(textCaption, 90, 480, english ? 1260 : 1125, 225);
    textCaption->setBuddy(text_);  // the caption names the box to a screen reader
    PlaceInTwips(text_, 60, 750, 1365, 285);
    const double buttonWidth = english ? 990 : 885;
    PlaceInTwips(add_, 1650, 600, buttonWidth, 285);
    PlaceInTwips(delete_, 1650, 960, buttonWidth, 285);
    auto* listCaption = new QLabel(QtUiText("AddExtDialog", "追加される拡張子 "), this);
    PlaceInTwips(listCaption, 2610, 90, 1485, 225);
    list_->setAccessibleName(listCaption->text().trimmed());  // lists read no caption
    PlaceInTwips(list_, 2730, 330, 1365, 1500);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QtUiText("AddExtDialog", "キャンセル"), this);
    PlaceInTwips(ok, 690, 1920, 1215, 375);
    PlaceInTwips(cancel, 2010, 1920, 1215, 375);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Enter belongs to the text box (it adds); no button takes it as the dialog's default.
    for (QPushButton* b : {add_, delete_, ok, cancel}) b->setAutoDefault(false);
    // Tab goes from the text box to the buttons that act on it, then to the list and the
    // dialog's own buttons; Enter presses a focused button.
    for (auto [from, to] : {std::pair<QWidget*, QWidget*>{text_, add_},
                            {add_, delete_},
                            {delete_, list_},
                            {list_, ok},
                            {ok, cancel}}) {
        setTabOrder(from, to);
    }
    PressFocusedButtonsOnEnter(this);

    connect(text_, &QLineEdit::textChanged, this, [this] { controller_.TextChanged(); });
    connect(text_, &QLineEdit::returnPressed, this, [this] { controller_.EnterPressed(); });
    connect(list_, &QListWidget::currentRowChanged, this,
            [this](int row) { controller_.ListClicked(row); });
    // A click on the item already selected counts too.
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { controller_.ListClicked(list_->row(item)); });
    connect(add_, &QPushButton::clicked, this, [this] { controller_.AddClicked(); });
    connect(delete_, &QPushButton::clicked, this, [this] { controller_.DeleteClicked(); });
    connect(ok, &QPushButton::clicked, this, [this] { controller_.OkClicked(); });
    connect(cancel, &QPushButton::clicked, this, [this] { controller_.CancelClicked(); });

    const QWidget* centreOn = owner != nullptr ? owner : parent;
    if (centreOn != nullptr) {
        move(centreOn->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    link_.Attach();
    text_->setFocus();
}

void AddExtDialog::ShowItems(const std::vector<std::string>& items) {
    // The program's own changes of the list are not the user's clicks.
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (const std::string& item : items) list_->addItem(ToQt(item));
}

void AddExtDialog::SelectItem(int index) {
    const QSignalBlocker quiet(list_);
    list_->setCurrentRow(index);
}

std::string AddExtDialog::Text() const { return text_->text().toStdString(); }

void AddExtDialog::SetText(const std::string& text) { text_->setText(ToQt(text)); }

void AddExtDialog::FocusText() { text_->setFocus(); }

void AddExtDialog::SetAddEnabled(bool enabled) { add_->setEnabled(enabled); }

bool AddExtDialog::AddEnabled() const { return add_->isEnabled(); }

void AddExtDialog::SetDeleteEnabled(bool enabled) { delete_->setEnabled(enabled); }

AddExtDialog::~AddExtDialog() = default;

void AddExtDialog::closeEvent(QCloseEvent* event) { link_.Close(*event); }

void AddExtDialog::reject() { close(); }

}  // namespace rondeka
