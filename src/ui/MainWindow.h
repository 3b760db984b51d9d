#pragma once
// The main window: the toolbar across the top and the media component below it. It only draws
// and forwards: what a click, an activation, a resize or a close means is decided by the
// handlers it is given.

#include <QToolBar>
#include <QWidget>
#include <string>
#include <vector>

namespace rondeka {

class ToolbarModel;

class MainWindowHandlers {
public:
    virtual ~MainWindowHandlers() = default;
    virtual void ButtonClick(const std::string& key) = 0;
    virtual void Activated() = 0;
    virtual void Resized() = 0;
    // Runs when the window is asked to close, whatever asked; then, as it closes, Closed.
    virtual void CloseRequested() = 0;
    virtual void Closed() = 0;
    // Drops: whether these dragged paths would be taken, and the one path dropped.
    virtual bool CanDrop(const std::vector<std::string>& /*paths*/) { return false; }
    virtual void Dropped(const std::string& /*path*/) {}
};

class MainWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr double kToolbarHeightTwips = 420;

    MainWindow(const ToolbarModel& toolbar, MainWindowHandlers& handlers);

    // Hosts the media component's widget below the toolbar; the component places itself.
    void SetMediaWidget(QWidget* media);
    // Draws every toolbar button as the model holds it.
    void SyncToolbar();
    // Resizes to an outer (frame) size in pixels. The resize event this causes is the
    // program's own and is not handed to the handlers.
    void ResizeOuter(int width, int height);
    bool IsClosing() const { return closing_; }
    QToolBar* Toolbar() const { return toolbar_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Drops of a folder or a file, decided by the handlers.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    const ToolbarModel& model_;
    MainWindowHandlers& handlers_;
    QToolBar* toolbar_;
    std::vector<QAction*> actions_;  // one per toolbar button, separators included
    QSize ownSize_;                  // the client size the program itself asked for last
    bool closing_ = false;
};

}  // namespace rondeka
