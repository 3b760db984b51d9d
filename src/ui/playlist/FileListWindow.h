#pragma once
// The play list window: a resizable tool window, not in the task bar, whose list of lines
// shows the play list. It only shows and forwards: what a click, a key, an activation, a resize
// or a close means is its controller's.

#include <QWidget>

#include "ui/playlist/FileListView.h"
#include "ui/shared/WindowLink.h"

namespace rondeka {

class FileListController;
class LineListView;

class FileListWindow : public QWidget, public FileListView {
    Q_OBJECT

public:
    // Beside parent; becomes the controller's view and runs its load until it closes.
    FileListWindow(QWidget* parent, FileListController& controller, WindowRegistry& windows);
    // Out of line: the link lets go of the controller, which is only declared here.
    ~FileListWindow() override;

    LineListView* ListView() const { return list_; }

    // FileListView
    ListBoxControl& List() override;
    int SelectedLine() const override;
    void SelectLine(int line) override;
    void PlaceList(double left, double top, double width, double height) override;
    void SetTitle(const std::string& title) override;
    TwipsRect Place() const override;
    void SetPlace(const TwipsRect& place) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    FileListController& controller_;
    WindowLink<FileListController, FileListView> link_;
    LineListView* list_;
};

}  // namespace rondeka
