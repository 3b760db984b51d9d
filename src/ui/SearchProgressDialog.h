#pragma once
// The search progress dialog: the folder being searched, a busy bar and, as its title, the
// number of playable files found, with a Cancel button. Updates arrive for every folder and
// file; they are drawn when the search next lets events run, so a large search is not slowed
// by drawing every count.

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <functional>

namespace rondeka {

class SearchProgressDialog : public QDialog {
    Q_OBJECT

public:
    // onUserCancel runs when the user cancels: with true for the Cancel button (whose handler
    // closes the dialog itself), with false for the close box or Esc.
    SearchProgressDialog(QWidget* parent, std::function<void(bool byCancelButton)> onUserCancel);

    void SetFolder(const QString& folder);
    void SetProgress(int value);
    void SetTitle(const QString& title);
    // Draws the latest folder, bar value and title.
    void ApplyPending();
    // Closes the dialog as the program does, which cancels nothing.
    void CloseByProgram();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;  // Esc

private:
    std::function<void(bool)> onUserCancel_;
    QLabel* heading_;
    QLabel* folder_;
    QProgressBar* bar_;
    QPushButton* cancel_;
    QString pendingFolder_, pendingTitle_;
    int pendingProgress_ = 0;
    bool closingByProgram_ = false;
};

}  // namespace rondeka
