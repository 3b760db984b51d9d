#pragma once
// The media component over libmpv: a widget that opens, decodes and shows media files, with a
// time panel and a position bar of its own under the picture.
//
// libmpv runs its core on threads of its own; everything here happens on the GUI thread.
// mpv's wakeup callback only queues a drain of its event queue onto the GUI thread; the drain
// copies what each event carries into a mirror of the state the program reads (pause,
// eof-reached, time-pos, duration, picture size), and the component's own events are raised
// only after the drain, since their handlers may open modal message boxes. Commands and
// property changes go out asynchronously, so the GUI thread, which also paints the picture,
// never waits on the core.
//
// When libmpv renders the picture, it needs the picture's OpenGL context before a file starts,
// and that context is made when the component is first shown: a file set earlier opens then
// (ReadyState stays 1 until it has).
//
// The QApplication must exist before the first component is made: the constructor sets the
// numeric locale to "C" (libmpv refuses to start otherwise, and QApplication resets the locale
// when it starts). Going full screen moves the component into a window of its own; unless the
// program set Qt::AA_ShareOpenGLContexts before it created the QApplication, that replaces the
// picture's GL context, and the component then opens the running file again where it was
// (unseen by the program, but a short break in the sound).

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <deque>
#include <string>

#include "playback/MediaComponent.h"

struct mpv_handle;
struct mpv_event;
class QLabel;
class QSlider;

namespace rondeka {

class MpvVideoWidget;

struct MpvOptions {
    enum class Video {
        kRender,  // libmpv draws into an OpenGL widget ("null" where the platform has no OpenGL
                  // widgets: QT_QPA_PLATFORM offscreen or minimal)
        kNull,    // decoded, timed and measured, never shown
    };
    Video video = Video::kRender;
    // mpv's audio output: empty for mpv's own probing; "null" plays silently.
    std::string audioOutput;
    // Null outputs do not wait for real time, so files play as fast as they decode (for
    // measuring the player, not for watching).
    bool untimed = false;
};

class MpvMediaComponent : public QWidget, public MediaComponent {
    Q_OBJECT
public:
    // Throws RuntimeError (error_code::kMedia) when libmpv cannot be started.
    explicit MpvMediaComponent(const MpvOptions& options = {}, QWidget* parent = nullptr);
    ~MpvMediaComponent() override;
    MpvMediaComponent(const MpvMediaComponent&) = delete;
    MpvMediaComponent& operator=(const MpvMediaComponent&) = delete;

    void SetEventSink(MediaEvents* sink) override { sink_ = sink; }

    void SetFileName(const std::string& path) override;
    std::string FileName() const override { return fileName_; }
    void SetPlayCount(int count) override;
    int PlayCount() const override { return playCount_; }

    int CurrentState() const override;
    int ReadyState() const override;

    double Position() const override { return position_; }
    void SetPosition(double seconds) override;
    double Duration() const override { return duration_; }

    void SetPictureSize(int size) override;
    int PictureSize() const override { return pictureSize_; }
    void SetFullScreen(bool on) override;
    bool FullScreen() const override { return fullScreen_; }
    void SetTimePanel(bool shown) override;
    void SetPositionBar(bool shown) override;
    void SetSpareSwitch(bool on) override { spareSwitch_ = on; }
    int PictureWidth() const override { return pictureWidth_; }
    int PictureHeight() const override { return pictureHeight_; }

    double Top() const override;
    double Left() const override;
    double Width() const override;
    double Height() const override;
    void SetTop(double twips) override;
    void SetLeft(double twips) override;
    void SetWidth(double twips) override;
    void SetHeight(double twips) override;

    void Run() override;
    void Pause() override;
    void Stop() override;

    // The parts of the component, for tests: the picture is an MpvVideoWidget when libmpv
    // renders, else a plain black widget.
    bool RendersPicture() const { return videoWidget_ != nullptr; }
    MpvVideoWidget* VideoWidget() const { return videoWidget_; }
    QWidget* PictureWidget() const { return picture_; }
    QLabel* TimePanelWidget() const { return timePanel_; }
    QSlider* PositionBarWidget() const { return positionBar_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Load {
        kNone,      // nothing was ever set
        kLoading,   // opening, or waiting for the renderer before opening
        kFailed,    // could not be opened or decoded; stays so until another file is set
        kComplete,  // opened, picture size known
    };
    struct PendingEvent {
        enum class Kind { kOpenComplete, kError } kind;
        std::uint64_t generation;
        int code = 0;
        std::string text;
    };

    static void OnWakeup(void* component);
    void DrainFromWakeup();
    void OnRendererReady();
    void OnRendererLost();
    void ReopenWhereItWas();
    void ForgetMpvsEntry();
    std::string LoadableUrl() const;
    void SetOption(const char* name, const std::string& value);
    void StartLoad();
    // loadfile for the current file; answers libmpv's result of queuing it.
    int SendLoadFile(double start, bool paused);
    void SendPause(bool paused);
    void SendSeek(double seconds);
    void SendLoopCount();

    // Runs on the GUI thread, queued by the wakeup callback.
    void DrainEvents();
    void HandleEvent(const mpv_event& event);
    void HandleEndFile(std::int64_t entryId, int reason, int error);
    void HandleVideoParams(std::uint64_t generation, int error, int width, int height);
    void HandleVideoTrack(std::uint64_t generation, bool present);
    void CompleteOpenWhenReady();
    void FailLoad(int code, const std::string& description);

    // Raising our own events: never from inside a drain, and a handler may re-enter.
    void QueueRaise();
    void RaisePendingEvents();

    void FitToPicture();
    void LayOutParts();
    int PanelsHeight() const;
    void UpdatePanels();
    void OnPositionBarAction();
    // The component's place in the main window, pixels (kept aside while in full screen).
    QRect Place() const;
    void SetPlace(const QRect& place);
    double DpiX() const;
    double DpiY() const;

    mpv_handle* mpv_ = nullptr;
    std::atomic<bool> drainQueued_{false};
    bool raiseQueued_ = false;
    MediaEvents* sink_ = nullptr;

    MpvVideoWidget* videoWidget_ = nullptr;
    QWidget* picture_ = nullptr;
    QLabel* timePanel_ = nullptr;
    QSlider* positionBar_ = nullptr;

    // What the program set.
    std::string fileName_;
    int playCount_ = 1;
    int pictureSize_ = picture_size::kOwnSize;
    bool fullScreen_ = false;
    bool spareSwitch_ = false;
    bool timePanelShown_ = false;
    bool positionBarShown_ = false;
    // The place in the main window kept while the component fills the screen.
    QPointer<QWidget> hostParent_;
    QRect hostGeometry_;

    // The file being played. generation_ counts the files set, so that replies and events of
    // an earlier file are told apart; entryId_ is mpv's id of the current file (-1 until
    // the last loadfile answers), startedEntryId_ the id of the file mpv started last.
    Load load_ = Load::kNone;
    bool loadDeferred_ = false;    // waiting for the renderer
    bool rendererFailed_ = false;  // no OpenGL: mpv plays without showing
    bool reopenDeferred_ = false;  // the renderer was lost while the file was open
    std::uint64_t generation_ = 0;
    std::int64_t entryId_ = -1;
    std::uint64_t loadSerial_ = 0;  // counts loadfile requests; only the last one's reply counts
    std::int64_t startedEntryId_ = -1;
    bool fileLoaded_ = false;  // mpv has opened it
    bool restarted_ = false;   // mpv has decoded its start and begun to play
    bool fileGone_ = false;    // mpv has unloaded it (it ended in a way keep-open cannot keep)
    bool endedWhileLoading_ = false;  // at its end before a picture was known
    enum class VideoTrack { kUnknown, kPresent, kAbsent } videoTrack_ = VideoTrack::kUnknown;
    bool pictureKnown_ = false;
    // Stopped with the file kept: by Stop() or because its last play ended.
    bool stopped_ = false;

    // The mirror of mpv's state.
    bool paused_ = false;
    double position_ = 0;
    double duration_ = 0;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    // Requests in flight whose effect the mirror already shows: mpv's reports from before
    // they took effect would undo it.
    int pauseRequestsInFlight_ = 0;
    int seeksInFlight_ = 0;
    bool awaitingSeekEnd_ = false;

    // What the component's events last told the program.
    int reportedState_ = media_state::kNothingLoaded;
    int reportedReady_ = ready_state::kComplete;
    std::deque<PendingEvent> pending_;
};

}  // namespace rondeka
