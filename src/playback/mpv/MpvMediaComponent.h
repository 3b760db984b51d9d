#pragma once
// The media component over libmpv: a widget that shows the picture of the file being played,
// with a time panel and a position bar of its own under it. The file, the transport and the
// mirror of mpv's state belong to its MpvSession; this widget lays out the picture and the
// panels, keeps its place in the main window in twips, goes full screen, and passes keys and
// clicks to the program.
//
// The picture is shown as the platform allows (PictureOutput): on X, libmpv's own video output
// draws into a native window of the picture; on Wayland, an OpenGL widget draws mpv's frames
// through its render API. Either needs its window or OpenGL context before a file starts, and
// those are made when the component is first shown: a file set earlier opens then (ReadyState
// stays 1 until it has). Sizes, panels, full screen and input are the same for both.
//
// The QApplication must exist before the first component is made (see MpvHandleCore). Going full
// screen moves the component, with the picture's window, into a window of its own.

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <memory>
#include <string>

#include "playback/MediaComponent.h"
#include "playback/mpv/MpvOptions.h"
#include "playback/mpv/MpvSession.h"
#include "playback/mpv/PictureOutput.h"

class QLabel;
class QSlider;
class QTimer;

namespace rondeka {

class MpvHandleCore;
class MpvRenderWidget;
class MpvVideoWindow;

class MpvMediaComponent : public QWidget, public MediaComponent, private MpvSessionView {
    Q_OBJECT
public:
    // Throws RuntimeError (error_code::kMedia) when libmpv cannot be started.
    explicit MpvMediaComponent(const MpvOptions& options = {}, QWidget* parent = nullptr);
    ~MpvMediaComponent() override;
    MpvMediaComponent(const MpvMediaComponent&) = delete;
    MpvMediaComponent& operator=(const MpvMediaComponent&) = delete;

    MediaSubscription Subscribe(MediaEvents& listener) override {
        return listeners_.Subscribe(listener);
    }

    void SetFileName(const std::string& path) override { session_->SetFileName(path); }
    std::string FileName() const override { return session_->FileName(); }
    void SetNextFileName(const std::string& path) override { session_->SetNextFileName(path); }
    void SetPlayCount(int count) override { session_->SetPlayCount(count); }
    int PlayCount() const override { return session_->PlayCount(); }

    int CurrentState() const override { return session_->CurrentState(); }
    int ReadyState() const override { return session_->ReadyState(); }

    double Position() const override { return session_->Position(); }
    void SetPosition(double seconds) override { session_->SetPosition(seconds); }
    double Duration() const override { return session_->Duration(); }

    void SetPictureSize(int size) override;
    int PictureSize() const override { return pictureSize_; }
    void SetFullScreen(bool on) override;
    bool FullScreen() const override { return fullScreen_; }
    void SetTimePanel(bool shown) override;
    void SetPositionBar(bool shown) override;
    // The switch means nothing to this component.
    void SetSpareSwitch(bool /*on*/) override {}
    int PictureWidth() const override { return session_->PictureWidth(); }
    int PictureHeight() const override { return session_->PictureHeight(); }

    double Top() const override;
    double Left() const override;
    double Width() const override;
    double Height() const override;
    void SetTop(double twips) override;
    void SetLeft(double twips) override;
    void SetWidth(double twips) override;
    void SetHeight(double twips) override;

    void Run() override { session_->Run(); }
    void Pause() override { session_->Pause(); }
    void Stop() override { session_->Stop(); }

    // The parts of the component, for tests: the picture is the window container of an
    // MpvVideoWindow or an MpvRenderWidget when libmpv shows it, else a plain black widget.
    bool RendersPicture() const { return pictureOutput_ != PictureOutput::kNone; }
    MpvVideoWindow* VideoWindow() const { return videoWindow_; }
    MpvRenderWidget* RenderWidget() const { return renderWidget_; }
    QWidget* PictureWidget() const { return picture_; }
    QLabel* TimePanelWidget() const { return timePanel_; }
    QSlider* PositionBarWidget() const { return positionBar_; }
    // The entries of mpv's own playlist (the benchmarks check that it stays bounded).
    int MpvPlaylistLength() const { return session_->MpvPlaylistLength(); }

signals:
    // A file's picture is on the screen: its first frame was shown and its size is known.
    void PictureShown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Keys on the position bar: those of the shortcuts go to the component.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // MpvSessionView: what the session asks of the widget.
    void FitToPicture() override;
    void ShowPosition() override;
    void FollowPosition(bool moving) override;

    void MakePicture();
    void MakePanels();
    void LayOutParts();
    int PanelsHeight() const;
    void OnPositionBarAction();
    // The component's place in the main window, pixels (kept aside while in full screen).
    QRect Place() const;
    void SetPlace(const QRect& place);
    double DpiX() const;
    double DpiY() const;

    // Every event the component raises goes to each of its listeners.
    MediaListeners listeners_;
    // The session lives inside the core's lifetime: it is made after it and destroyed before.
    std::unique_ptr<MpvHandleCore> core_;
    std::unique_ptr<MpvSession> session_;

    PictureOutput pictureOutput_ = PictureOutput::kNone;
    MpvVideoWindow* videoWindow_ = nullptr;    // owned by its container, picture_
    MpvRenderWidget* renderWidget_ = nullptr;  // the picture_ itself where it draws mpv's frames
    QWidget* picture_ = nullptr;
    QLabel* timePanel_ = nullptr;
    QSlider* positionBar_ = nullptr;
    QTimer* positionFollower_ = nullptr;  // made when first needed

    // What the program set.
    int pictureSize_ = picture_size::kOwnSize;
    bool fullScreen_ = false;
    bool timePanelShown_ = false;
    bool positionBarShown_ = false;
    // The place in the main window kept while the component fills the screen.
    QPointer<QWidget> hostParent_;
    QRect hostGeometry_;
};

}  // namespace rondeka
