#pragma once
// The settings dialog: six tabs of check boxes and options over every user setting, with OK,
// キャンセル (also Esc) and 適用. It builds its controls at their places, forwards the user's
// clicks to its controller and reports its close to the window registry. What the controls
// hold and what the buttons do are the controller's.

#include <QDialog>
#include <array>
#include <map>

#include "ui/settings/ConfigView.h"
#include "ui/shared/WindowLink.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QTabWidget;

namespace rondeka {

class ConfigController;

class ConfigDialog : public QDialog, public ConfigView {
    Q_OBJECT

public:
    // Owned by parent (the main window) but modeless; it becomes the controller's view until
    // it closes, and it is deleted when it closes.
    ConfigDialog(QWidget* parent, ConfigController& controller, WindowRegistry& windows);
    // Out of line: the link lets go of the controller, which is only declared here.
    ~ConfigDialog() override;

    void SetExtensionChecked(int box, bool checked) override;
    bool ExtensionChecked(int box) const override;
    void SetUserExtensionsTip(const std::string& tip) override;
    void SetChecked(ConfigCheck box, bool checked) override;
    bool Checked(ConfigCheck box) const override;
    bool SelectOption(ConfigOptions group, int index) override;
    int SelectedOption(ConfigOptions group) const override;
    bool SetCurrentTab(int tab) override;
    int CurrentTab() const override;
    void SetSelectAllCaption(const std::string& caption) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;  // Esc
    void showEvent(QShowEvent* event) override;

private:
    void BuildExtensionsTab();
    void BuildSizeTab();
    void BuildBoundBoxes();
    void BuildOrderTab();
    void BuildShortcutTab();
    void BuildAboutTab();
    void BuildButtons();
    // The container of a frame's controls.
    QGroupBox* Frame(int frame) const { return frames_[static_cast<size_t>(frame)]; }

    ConfigController& controller_;
    WindowLink<ConfigController, ConfigView> link_;
    QTabWidget* tabs_;
    std::array<QWidget*, kConfigTabCount> pages_{};
    std::array<QGroupBox*, 10> frames_{};
    std::array<QCheckBox*, kExtensionBoxCount> extensionBoxes_{};
    std::map<ConfigCheck, QCheckBox*> boundBoxes_;
    std::map<ConfigOptions, QButtonGroup*> optionGroups_;
    QPushButton* selectAll_ = nullptr;
    bool pagesPlaced_ = false;
};

}  // namespace rondeka
