#pragma once
// The main window: the toolbar across the top and the media component below it. It only draws
// and forwards: what a click, an activation, a resize or a close means is decided by the
// handlers it is given (the main window's controller).

#include <QMimeData>
#include <QToolBar>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "ui/main/MainWindowView.h"
#include "ui/shared/WindowLink.h"
#include "ui/shared/WindowMetrics.h"

namespace rondeka {

class MainWindow : public QWidget, public MainWindowView, public OwnResizeAware {
    Q_OBJECT

public:
    // toolbar: the buttons to build, in their order; it and the handlers must outlive the
    // window, which is their view from now on.
    MainWindow(const ToolbarModel& toolbar, MainWindowHandlers& handlers, WindowRegistry& windows);

    // Hosts the media component's widget below the toolbar; the component places itself. It
    // takes the keys, those pressed on the toolbar's buttons too.
    void SetMediaWidget(QWidget* media);
    // The resize event this causes is the program's own and is not handed to the handlers.
    void ResizeOuter(int outerWidth, int outerHeight) override;
    // The window has begun to close (and stays so).
    bool IsClosing() const { return link_.IsClosing(); }
    QToolBar* Toolbar() const { return toolbar_; }
    QWidget* MediaWidget() const { return media_; }
    // The toolbar's button of this key, or null.
    QWidget* Button(const std::string& key) const;

    // MainWindowView
    void DrawToolbar(const ToolbarModel& toolbar) override;
    bool IsNormal() const override;
    void SetNormal() override;

signals:
    // The window has closed and its handlers have run.
    void ClosedWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool TakesDrop(const QMimeData& data);
    // The toolbar's button for the action; answers the toolbar's action that shows or hides it.
    QAction* AddPlainButton(QAction* action);
    QAction* AddToggleButton(QAction* action, const std::function<void()>& run);

    const ToolbarModel& model_;
    MainWindowHandlers& handlers_;
    QToolBar* toolbar_;
    QWidget* media_ = nullptr;
    std::vector<QAction*> actions_;  // one per toolbar button, separators included
    std::vector<QAction*> shown_;    // the toolbar's action that shows each (the same, or the
                                     // one standing for a button made here)
    QSize ownSize_;                  // the client size the program itself asked for last
    WindowLink<MainWindowHandlers, MainWindowView> link_;
};

}  // namespace rondeka
