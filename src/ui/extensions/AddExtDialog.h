#pragma once
// The extra extensions dialog: a text box for a new extension, add and delete buttons, and the
// list of the user's own extensions, with OK and キャンセル (also Esc). It forwards the user's
// typing and clicks to its controller and reports its close to the window registry.

#include <QDialog>

#include "ui/extensions/AddExtView.h"
#include "ui/shared/WindowLink.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace rondeka {

class AddExtController;

class AddExtDialog : public QDialog, public AddExtView {
    Q_OBJECT

public:
    // Owned by parent (the main window, so that it outlives the settings dialog), modeless,
    // and opened centred on owner (the settings dialog; parent when there is none). It is the
    // controller's view until it closes, and it is deleted when it closes.
    AddExtDialog(QWidget* parent, const QWidget* owner, AddExtController& controller,
                 WindowRegistry& windows);
    // Out of line: the link lets go of the controller, which is only declared here.
    ~AddExtDialog() override;

    void ShowItems(const std::vector<std::string>& items) override;
    void SelectItem(int index) override;
    std::string Text() const override;
    void SetText(const std::string& text) override;
    void FocusText() override;
    void SetAddEnabled(bool enabled) override;
    bool AddEnabled() const override;
    void SetDeleteEnabled(bool enabled) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;  // Esc

private:
    AddExtController& controller_;
    WindowLink<AddExtController, AddExtView> link_;
    QLineEdit* text_;
    QListWidget* list_;
    QPushButton* add_;
    QPushButton* delete_;
};

}  // namespace rondeka
