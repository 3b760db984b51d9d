#pragma once
// The player's presence on the session bus as an MPRIS 2 media player, so that media keys and
// the desktop's media controls reach it. It owns the bus name org.mpris.MediaPlayer2.rondeka
// (a second running copy takes org.mpris.MediaPlayer2.rondeka.instance<pid>), answers from the
// state store and the media component, and runs every request through the toolbar's own
// commands. It hears of changes from the media component's events (as one of its listeners,
// beside the playback logic), the toolbar's buttons and the main window's title, and tells the
// bus of each change once the events of the moment have run.
// Without a session bus it does nothing.

#include <QObject>
#include <QString>
#include <memory>

#include "playback/MediaComponent.h"
#include "ui/mpris/MprisState.h"

namespace rondeka {

struct AppState;
class MainWindow;
class MainWindowHandlers;

class MprisService : public QObject, private MediaEvents {
    Q_OBJECT

public:
    static constexpr const char* kBusName = "org.mpris.MediaPlayer2.rondeka";
    static constexpr const char* kObjectPath = "/org/mpris/MediaPlayer2";

    // Listens to media's events for as long as it lives. handlers: where the toolbar's clicks
    // go.
    MprisService(AppState& state, MediaComponent& media, MainWindow& window,
                 MainWindowHandlers& handlers);
    ~MprisService() override;

    MprisPlayerState Current() const;
    double PositionSeconds() const;
    // Runs the toolbar command for request, unless a dialog or message box is open (the toolbar
    // cannot be clicked then either) or the request has nothing to do.
    void Request(MprisRequest request);
    // Starts a file:// URI as a drop on the main window would; anything else does nothing.
    void Open(const QString& uri);
    void Raise();
    // Closes the main window by its normal path, which saves the settings.
    void Quit();

private:
    // MediaEvents: the bus hears of what changed. Keys are the playback logic's.
    void StateChange(int oldState, int newState) override;
    void OpenComplete() override;
    void Error(int scode, const std::string& description) override;
    void KeyDown(int /*keyCode*/, int /*shift*/) override {}

    void ScheduleNotify();
    void Notify();

    AppState& state_;
    MediaComponent& media_;
    MainWindow& window_;
    MainWindowHandlers& handlers_;
    QString busName_;
    MprisPlayerState told_;  // what the bus was last told
    bool notifyPending_ = false;
    MediaSubscription subscription_;
};

}  // namespace rondeka
