/*
 * Builds the six-tab settings dialog from the config_layout tables: first the pages, then the
 * group-box frames on them, then each tab's controls, the hidden ShowVBErrMsg box and the OK,
 * キャンセル and 適用 buttons. Controls are found again through three tables: extension boxes by index,
 * bound boxes by ConfigCheck and button groups by ConfigOptions. The ConfigView calls read and set
 * the controls through these tables. Button clicks go to the controller and closes go to the
 * window link. On its first show, the dialog moves its outer frames to make up for the tab strip.
 */
#include "ui/settings/ConfigDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "core/program/ProgramIdentity.h"
#include "core/windows/ToolbarKeys.h"
#include "ui/icons/ToolbarIcon.h"
#include "ui/main/ToolbarImages.h"
#include "ui/settings/ConfigController.h"
#include "ui/settings/ConfigDialogLayout.h"
#include "ui/shared/AccessibleKeys.h"
#include "ui/shared/DialogFonts.h"
#include "ui/shared/QtText.h"
#include "ui/shared/WindowManagerHints.h"
#include "ui/shared/WindowMetrics.h"
#include "ui/shared/WindowRegistry.h"

namespace rondeka {

namespace layout = config_layout;

namespace {

// A text of the layout table in the program's language.
QString Shown(const char* text) { return QtUiText("ConfigDialog", text); }

void Place(QWidget* control, const layout::Place& p) {
    PlaceInTwips(control, p.left, p.top, p.width, p.height);
}

// Creates a control with its translated caption and optional tip; PlaceFor is given the caption as
// well as the table place.
template <typename Control>
Control* MakeCaptioned(QWidget* parent, const layout::Captioned& c) {
    auto* control = new Control(Shown(c.caption), parent);
    if (c.tip != nullptr) control->setToolTip(Shown(c.tip));
    Place(control, layout::PlaceFor(c.caption, c.place));
    return control;
}

// The note beside settings that take effect from the next play list build. It sits on its
// frame's top line, so it paints its own background to keep the line out of its text.
void AddNextBuildNote(QWidget* parent, const layout::Place& p) {
    auto* note = new QLabel(Shown(layout::kNextBuildNote), parent);
    note->setAutoFillBackground(true);
    Place(note, p);
}

// Sized to its text after the move, so only its top-left corner comes from the caller.
QLabel* MakeLabel(QWidget* parent, const QString& text, double left, double top) {
    auto* label = new QLabel(text, parent);
    label->move(Px(left, parent), Px(top, parent));
    label->adjustSize();
    return label;
}

}  // namespace

// Unlike the progress dialog, this one is a Qt child of parent. The close callback ignores whether
// the user closed it, so every close runs Closing.
ConfigDialog::ConfigDialog(QWidget* parent, ConfigController& controller, WindowRegistry& windows)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      controller_(controller),
      link_(windows, WindowId::Config, controller, *this,
            [&controller](bool) { controller.Closing(); }),
      tabs_(new QTabWidget(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QtUiText("ConfigDialog", "設定"));
    setWindowIcon(ToolbarIcon(kImageSettings));
    setFont(DialogFont());
    setFixedSize(Px(layout::kDialogWidth, this), Px(layout::kDialogHeight, this));
    KeepOutOfTaskBar(this);

    Place(tabs_, layout::kTabs);
    // Narrower tabs than the style's, so that all six stand in one row without scroll arrows.
    tabs_->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 5px; }"));
    // The pages are made without a parent; addTab hands them to the tab widget.
    for (int t = 0; t < kConfigTabCount; ++t) {
        pages_[static_cast<size_t>(t)] = new QWidget;
        tabs_->addTab(pages_[static_cast<size_t>(t)], Shown(layout::kTabCaptions[t]));
    }
    // Frames are made in table order, and an inner frame takes the order-and-search frame as its
    // container. That frame must therefore come earlier in kFrames than any inner one, since
    // frames_ starts all null.
    for (int f = 0; f < layout::kFrameCount; ++f) {
        const layout::Frame& frame = layout::kFrames[f];
        const bool inner = layout::IsInnerFrame(f);
        QWidget* container =
            inner ? Frame(layout::kOrderAndSearchFrame) : pages_[static_cast<size_t>(frame.tab)];
        auto* box = new QGroupBox(Shown(frame.caption), container);
        Place(box, frame.place);
        frames_[static_cast<size_t>(f)] = box;
    }

    // The builders look frames up through Frame, so they run only after the loop above; the
    // buttons go on the dialog itself.
    BuildExtensionsTab();
    BuildSizeTab();
    BuildBoundBoxes();
    BuildOrderTab();
    BuildShortcutTab();
    BuildAboutTab();
    BuildButtons();
    // This is only the opening tab; the controller's SetCurrentTab sets the stored one when it
    // fills the dialog.
    tabs_->setCurrentIndex(kConfigDesignTab);
    // Tab order is set page by page, after every control exists.
    for (QWidget* page : pages_) OrderTabStopsByPlace(page);
    SwitchPagesByKeyboard(tabs_);

    // Last, once every control that the view calls touch exists.
    link_.Attach();
}

void ConfigDialog::BuildExtensionsTab() {
    QGroupBox* frame = Frame(layout::kExtensionsFrame);
    // Index i here is the box that SetExtensionChecked(i) and ExtensionChecked(i) reach, and the
    // user's own box at kUserExtensionsBox is among them.
    for (int i = 0; i < kExtensionBoxCount; ++i) {
        extensionBoxes_[static_cast<size_t>(i)] =
            MakeCaptioned<QCheckBox>(frame, layout::kExtensionBoxes[i]);
    }
    auto* addExt = MakeCaptioned<QPushButton>(frame, layout::kAddExtButton);
    // The box of the user's own extensions has no caption: the button beside it names it.
    extensionBoxes_[kUserExtensionsBox]->setAccessibleName(addExt->text());
    addExt->setObjectName(QStringLiteral("cmdAddExt"));
    connect(addExt, &QPushButton::clicked, this, [this] { controller_.AddExtClicked(); });
    // Built without text: its caption comes from the controller through SetSelectAllCaption when
    // the view is set.
    selectAll_ = new QPushButton(frame);
    Place(selectAll_, layout::kSelectAllButton);
    connect(selectAll_, &QPushButton::clicked, this, [this] { controller_.SelectAllClicked(); });
    AddNextBuildNote(frame, layout::kNextBuildNoteOnExtensions);
}

void ConfigDialog::BuildSizeTab() {
    auto* group = new QButtonGroup(this);
    int index = 0;
    for (const layout::Captioned& option : layout::kScreenSizeOptions) {
        auto* button = MakeCaptioned<QRadioButton>(Frame(layout::kSizeFrame), option);
        // Ids count from 0 in table order, so SelectedOption gives a size's table index, or -1
        // when none is checked.
        group->addButton(button, index++);
    }
    // Shown, and selected when stored so, but the user cannot choose it.
    group->button(layout::kUnselectableScreenSize)->setEnabled(false);
    optionGroups_[ConfigOptions::screensize] = group;
}

void ConfigDialog::BuildBoundBoxes() {
    for (const layout::BoundBox& b : layout::kBoundBoxes) {
        auto* box = new QCheckBox(Shown(b.caption), Frame(b.frame));
        Place(box, b.place);
        // A later table row with the same ConfigCheck would replace the earlier box in the map.
        boundBoxes_[b.box] = box;
    }
    // Acts at once, before any apply: only the user's clicks, not the dialog's own filling.
    connect(boundBoxes_[ConfigCheck::ShowSaiseiControl], &QCheckBox::clicked, this,
            [this] { controller_.SaiseiControlClicked(); });
    // Never visible: the setting passes through the dialog unchanged.
    auto* showVbErr = MakeCaptioned<QCheckBox>(this, layout::kShowVbErrBox);
    showVbErr->hide();
    boundBoxes_[ConfigCheck::ShowVBErrMsg] = showVbErr;
}

void ConfigDialog::BuildOrderTab() {
    const auto makeGroup = [this](ConfigOptions id, QWidget* frame, const auto& options) {
        auto* group = new QButtonGroup(this);
        int index = 0;
        for (const layout::Captioned& option : options) {
            // As in the size group, ids follow the option tables from 0.
            group->addButton(MakeCaptioned<QRadioButton>(frame, option), index++);
        }
        optionGroups_[id] = group;
    };
    makeGroup(ConfigOptions::repeat, Frame(layout::kRepeatFrame), layout::kRepeatOptions);
    makeGroup(ConfigOptions::jyunjyo, Frame(layout::kOrderFrame), layout::kOrderOptions);
    AddNextBuildNote(Frame(layout::kOrderFrame), layout::kNextBuildNoteOnOrder);
    AddNextBuildNote(Frame(layout::kOrderAndSearchFrame), layout::kNextBuildNoteOnSubfolders);
}

void ConfigDialog::BuildShortcutTab() {
    QGroupBox* frame = Frame(layout::kShortcutFrame);
    for (const layout::ShortcutRow& row : layout::kShortcutRows) {
        auto* caption = new QLabel(Shown(row.caption), frame);
        // Each row's caption and key labels share its top, at the fixed caption and key columns.
        PlaceInTwips(caption, layout::kShortcutCaptionLeft, row.top, layout::kShortcutCaptionWidth,
                     layout::kShortcutRowHeight);
        auto* keys = new QLabel(Shown(row.keys), frame);
        keys->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        keys->setIndent(Px(45, this));
        PlaceInTwips(keys, layout::kShortcutKeyLeft, row.top, layout::kShortcutKeyWidth,
                     layout::kShortcutRowHeight);
    }
    auto* note = new QLabel(Shown(layout::kShortcutNote), frame);
    Place(note, layout::kShortcutNotePlace);
}

void ConfigDialog::BuildAboutTab() {
    QGroupBox* frame = Frame(layout::kAboutFrame);
    auto* picture = new QLabel(frame);
    Place(picture, layout::kIconPlace);
    picture->setAlignment(Qt::AlignCenter);
    // Uses the window icon set in the constructor, so this has to run after setWindowIcon.
    picture->setPixmap(windowIcon().pixmap(Px(layout::kIconPlace.width, this)));

    QPalette navy = palette();
    // One colour from the layout's three channel values, shared by the name and the version.
    navy.setColor(QPalette::WindowText,
                  QColor(layout::kAboutRed, layout::kAboutGreen, layout::kAboutBlue));
    auto* name = new QLabel(QString::fromUtf8(layout::kProgramName), frame);
    name->setFont(ProgramNameFont());
    name->setPalette(navy);
    name->move(Px(layout::kTextLeft, this), Px(layout::kNameTop, this));
    name->adjustSize();
    // FillIn puts the program name into the translated maker notice.
    MakeLabel(frame, ToQt(FillIn(UiText("ConfigDialog", layout::kMakerNotice), {kProgramName})),
              layout::kTextLeft, layout::kMakerTop);
    MakeLabel(frame, Shown(layout::kMakerSecondNotice), layout::kTextLeft,
              layout::kMakerSecondTop);
    // Not translated: the prefix, version and suffix are joined as they stand.
    const std::string versionText = std::string(layout::kVersionPrefix) +
                                    std::string(kProgramVersion) +
                                    std::string(layout::kVersionSuffix);
    auto* version = new QLabel(QString::fromStdString(versionText), frame);
    version->setFont(VersionFont());
    version->setPalette(navy);
    version->move(Px(layout::kTextLeft, this), Px(layout::kVersionTop, this));
    version->adjustSize();
}

void ConfigDialog::BuildButtons() {
    // On the dialog, not on a page, so they stay in view whichever tab is current.
    auto* ok = MakeCaptioned<QPushButton>(this, layout::kOkButton);
    auto* cancel = MakeCaptioned<QPushButton>(this, layout::kCancelButton);
    auto* apply = MakeCaptioned<QPushButton>(this, layout::kApplyButton);
    connect(ok, &QPushButton::clicked, this, [this] { controller_.OkClicked(); });
    connect(cancel, &QPushButton::clicked, this, [this] { controller_.CancelClicked(); });
    connect(apply, &QPushButton::clicked, this, [this] { controller_.ApplyClicked(); });
}

void ConfigDialog::SetExtensionChecked(int box, bool checked) {
    // at() throws std::out_of_range for an index outside 0 to kExtensionBoxCount minus one.
    extensionBoxes_.at(static_cast<size_t>(box))->setChecked(checked);
}

bool ConfigDialog::ExtensionChecked(int box) const {
    return extensionBoxes_.at(static_cast<size_t>(box))->isChecked();
}

void ConfigDialog::SetUserExtensionsTip(const std::string& tip) {
    // Reaches only the user's own box.
    extensionBoxes_[kUserExtensionsBox]->setToolTip(ToQt(tip));
}

void ConfigDialog::SetChecked(ConfigCheck box, bool checked) {
    // at() throws for a ConfigCheck that has no box in the map.
    boundBoxes_.at(box)->setChecked(checked);
}

bool ConfigDialog::Checked(ConfigCheck box) const { return boundBoxes_.at(box)->isChecked(); }

bool ConfigDialog::SelectOption(ConfigOptions group, int index) {
    // button() gives null for an index with no option; returning false then leaves the group's
    // choice as it was.
    QAbstractButton* option = optionGroups_.at(group)->button(index);
    if (option == nullptr) return false;
    option->setChecked(true);
    return true;
}

int ConfigDialog::SelectedOption(ConfigOptions group) const {
    // -1 when no option of the group is checked.
    return optionGroups_.at(group)->checkedId();
}

bool ConfigDialog::SetCurrentTab(int tab) {
    // Example: with six tabs, a stored 6 or -1 is refused and the current tab stays as it was.
    if (tab < 0 || tab >= kConfigTabCount) return false;
    tabs_->setCurrentIndex(tab);
    return true;
}

int ConfigDialog::CurrentTab() const { return tabs_->currentIndex(); }

void ConfigDialog::SetSelectAllCaption(const std::string& caption) {
    selectAll_->setText(ToQt(caption));
}

ConfigDialog::~ConfigDialog() = default;

void ConfigDialog::closeEvent(QCloseEvent* event) { link_.Close(*event); }

// QDialog's reject only hides; close() runs closeEvent, so Esc reaches the link and deletes the
// dialog, just as the close box does.
void ConfigDialog::reject() { close(); }

void ConfigDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show places the frames; later shows of this dialog leave them where they are.
    if (pagesPlaced_) return;
    pagesPlaced_ = true;
    TabToChosenOptions(this);  // the options are chosen by now
    // The pages sit below the tab strip, where the tab control has put them by now; the places
    // of the frames on them count from the tab control's top.
    const QPoint pageOrigin = pages_[0]->mapTo(tabs_, QPoint(0, 0));
    for (int f = 0; f < layout::kFrameCount; ++f) {
        // Inner frames are placed inside their own frame, not on a page, so no tab offset applies
        // to them.
        if (layout::IsInnerFrame(f)) continue;
        const layout::Place& p = layout::kFrames[f].place;
        // The first tab's frame was drawn a little higher, into the strip: it starts at the top.
        const QPoint place = QPoint(Px(p.left, this), Px(p.top, this)) - pageOrigin;
        // Example: with the page origin at (4, 24) and a frame's place at (10, 20) pixels, the
        // frame moves to (6, -4), which is clamped to (6, 0).
        Frame(f)->move(place.x(), std::max(place.y(), 0));
    }
}

}  // namespace rondeka
