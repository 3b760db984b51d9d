#pragma once
// The search progress dialog: the folder being searched, a busy bar and, as its title, the
// number of playable files found, with a Cancel button. What it shows and what cancelling
// means are its controller's.

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "ui/search/SearchProgressView.h"
#include "ui/shared/WindowLink.h"

namespace rondeka {

class SearchProgressController;

class SearchProgressDialog : public QDialog, public SearchProgressView {
    Q_OBJECT

public:
    // Centred on the screen of parent; becomes the controller's view until it closes.
    SearchProgressDialog(QWidget* parent, SearchProgressController& controller,
                         WindowRegistry& windows);
    // Out of line: the link lets go of the controller, which is only declared here.
    ~SearchProgressDialog() override;

    void ShowFolder(const std::string& folder) override;
    void ShowProgress(int value) override;
    void ShowTitle(const std::string& title) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;  // Esc

private:
    SearchProgressController& controller_;
    WindowLink<SearchProgressController, SearchProgressView> link_;
    QLabel* heading_;
    QLabel* folder_;
    QProgressBar* bar_;
    QPushButton* cancel_;
};

}  // namespace rondeka
