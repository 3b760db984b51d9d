#include "playback/mpv/MpvMediaComponent.h"

#include <mpv/client.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QSlider>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstring>

#include "core/RuntimeError.h"
#include "core/Twips.h"
#include "playback/midi/MidiStreams.h"
#include "playback/mpv/MpvCommand.h"
#include "playback/mpv/MpvVideoWidget.h"
#include "playback/mpv/PictureArea.h"
#include "playback/mpv/PlayingTimeText.h"
#include "playback/mpv/QtKeyCodes.h"

namespace rondeka {

namespace {

// What an asynchronous request was for; its reply carries the kind in the low bits of its
// user data and the generation of the file it belongs to in the others.
enum RequestKind : std::uint64_t {
    kPlainRequest = 0,
    kLoadRequest = 1,
    kPauseRequest = 2,
    kSeekRequest = 3,
    kVideoParamsRequest = 4,
    kVideoTrackRequest = 5,
};
constexpr int kKindBits = 4;

std::uint64_t RequestTag(RequestKind kind, std::uint64_t generation) {
    return (generation << kKindBits) | kind;
}
RequestKind KindOf(std::uint64_t tag) {
    return static_cast<RequestKind>(tag & ((1u << kKindBits) - 1));
}
std::uint64_t GenerationOf(std::uint64_t tag) { return tag >> kKindBits; }

// Observed properties, by the user data their change events carry.
enum ObservedProperty : std::uint64_t {
    kPauseProperty = 1,
    kEofProperty,
    kTimePosProperty,
    kDurationProperty,
};

// Events handled in one drain before the GUI thread gets a turn again; a file played without
// waiting for real time reports its position very often.
constexpr int kMaxEventsPerDrain = 400;

// The position bar counts tenths of a second.
constexpr double kBarUnitsPerSecond = 10.0;

std::int64_t MapInt(const mpv_node& map, const char* key) {
    if (map.format != MPV_FORMAT_NODE_MAP) return 0;
    const mpv_node_list* list = map.u.list;
    for (int i = 0; i < list->num; ++i) {
        if (std::strcmp(list->keys[i], key) != 0) continue;
        const mpv_node& value = list->values[i];
        if (value.format == MPV_FORMAT_INT64) return value.u.int64;
        if (value.format == MPV_FORMAT_DOUBLE) return std::llround(value.u.double_);
    }
    return 0;
}

bool PlatformHostsOpenGl() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace

void MpvMediaComponent::OnWakeup(void* component) {
    // Runs on any of libmpv's threads: it only queues one drain onto the GUI thread.
    auto* self = static_cast<MpvMediaComponent*>(component);
    if (self->drainQueued_.exchange(true)) return;
    QMetaObject::invokeMethod(
        self, [self] { self->DrainFromWakeup(); }, Qt::QueuedConnection);
}

MpvMediaComponent::MpvMediaComponent(const MpvOptions& options, QWidget* parent) : QWidget(parent) {
    // libmpv parses numbers with the C library and refuses any other numeric locale.
    std::setlocale(LC_NUMERIC, "C");
    mpv_ = mpv_create();
    if (mpv_ == nullptr) throw RuntimeError(error_code::kMedia, "libmpv could not be created");

    const bool render = options.video == MpvOptions::Video::kRender && PlatformHostsOpenGl();
    try {
        SetOption("vo", render ? "libmpv" : "null");
        // Decoding is done in software; no hardware decoder interop is probed for.
        SetOption("gpu-hwdec-interop", "no");
        // Left unset, mpv probes the machine's sound systems.
        if (!options.audioOutput.empty()) SetOption("ao", options.audioOutput);
        // A machine without a sound device still plays: sound goes nowhere instead of failing.
        SetOption("audio-fallback-to-null", "yes");
        if (options.untimed) {
            SetOption("untimed", "yes");
            SetOption("ao-null-untimed", "yes");
        }
        // Every file is untrusted, and nothing outside the program steers the player: no
        // configuration files, scripts, downloaders, on-screen controls or key bindings of its
        // own, no terminal, and no following of references (a playlist inside a "video").
        for (const char* off :
             {"config", "load-scripts", "ytdl", "osc", "load-stats-overlay", "load-osd-console",
              "input-default-bindings", "input-vo-keyboard", "terminal", "access-references"}) {
            SetOption(off, "no");
        }
        SetOption("osd-level", "0");  // the time panel is ours
        SetOption("idle", "yes");     // stays alive with nothing loaded
        // A file whose last play ended stays loaded, so that Run plays it again.
        SetOption("keep-open", "yes");
        if (mpv_initialize(mpv_) < 0) {
            throw RuntimeError(error_code::kMedia, "libmpv could not be initialised");
        }
        if (!midi::RegisterMidiStreams(mpv_)) {
            throw RuntimeError(error_code::kMedia, "libmpv refused the MIDI stream protocol");
        }
    } catch (...) {
        mpv_terminate_destroy(mpv_);
        mpv_ = nullptr;
        throw;
    }
    mpv_observe_property(mpv_, kPauseProperty, "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(mpv_, kEofProperty, "eof-reached", MPV_FORMAT_FLAG);
    mpv_observe_property(mpv_, kTimePosProperty, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(mpv_, kDurationProperty, "duration", MPV_FORMAT_DOUBLE);

    if (render) {
        videoWidget_ = new MpvVideoWidget(mpv_, this);
        picture_ = videoWidget_;
        connect(videoWidget_, &MpvVideoWidget::RenderContextReady, this,
                &MpvMediaComponent::OnRendererReady);
        connect(videoWidget_, &MpvVideoWidget::RenderContextLost, this,
                &MpvMediaComponent::OnRendererLost);
        connect(videoWidget_, &MpvVideoWidget::RenderContextFailed, this, [this] {
            // No OpenGL after all: the files still play, measured but not shown.
            const char* null = "null";
            mpv_set_property_async(mpv_, 0, "vo", MPV_FORMAT_STRING, &null);
            rendererFailed_ = true;
            if (loadDeferred_) StartLoad();
        });
    } else {
        picture_ = new QWidget(this);
        picture_->setAutoFillBackground(true);
        QPalette black = picture_->palette();
        black.setColor(QPalette::Window, Qt::black);
        picture_->setPalette(black);
    }
    timePanel_ = new QLabel(this);
    timePanel_->setAlignment(Qt::AlignCenter);
    timePanel_->hide();
    positionBar_ = new QSlider(Qt::Horizontal, this);
    positionBar_->setFocusPolicy(Qt::NoFocus);  // its keys are the program's shortcuts
    positionBar_->setRange(0, 0);
    positionBar_->hide();
    connect(positionBar_, &QSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderNoAction) OnPositionBarAction();
    });
    setFocusPolicy(Qt::StrongFocus);
    UpdatePanels();

    mpv_set_wakeup_callback(mpv_, &MpvMediaComponent::OnWakeup, this);
}

MpvMediaComponent::~MpvMediaComponent() {
    // The renderer goes before the core, and no wakeup may reach a component being destroyed.
    if (videoWidget_ != nullptr) videoWidget_->ReleaseRenderContext();
    mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
    mpv_terminate_destroy(mpv_);
    mpv_ = nullptr;
}

void MpvMediaComponent::SetOption(const char* name, const std::string& value) {
    if (mpv_set_option_string(mpv_, name, value.c_str()) < 0) {
        throw RuntimeError(error_code::kMedia,
                           std::string("libmpv refused the option ") + name + "=" + value);
    }
}

// ---- Files and transport ----

void MpvMediaComponent::SetFileName(const std::string& path) {
    fileName_ = path;
    ++generation_;
    load_ = Load::kLoading;
    entryId_ = -1;
    fileLoaded_ = false;
    restarted_ = false;
    fileGone_ = false;
    videoTrack_ = VideoTrack::kUnknown;
    pictureKnown_ = false;
    stopped_ = false;
    position_ = 0;
    duration_ = 0;
    pictureWidth_ = 0;
    pictureHeight_ = 0;
    awaitingSeekEnd_ = false;
    reopenDeferred_ = false;
    UpdatePanels();
    // libmpv's video output needs the renderer when the file starts; the renderer is made when
    // the picture is first shown.
    if (videoWidget_ != nullptr && !videoWidget_->HasRenderContext() && !rendererFailed_) {
        loadDeferred_ = true;
    } else {
        StartLoad();
    }
    QueueRaise();
}

void MpvMediaComponent::StartLoad() {
    loadDeferred_ = false;
    paused_ = false;
    const int result = SendLoadFile(0, false);
    if (result < 0) FailLoad(result, mpv_error_string(result));
}

int MpvMediaComponent::SendLoadFile(double start, bool paused) {
    // The options hold for this file only: the plays of the file, and where and how it starts.
    // Pause goes with the file because a file that ended stays paused at its end, and mpv
    // would pause it again there if it were unpaused before the new file took its place.
    MpvCommand::Options options{{"loop-file", std::to_string(playCount_ - 1)},
                                {"pause", paused ? "yes" : "no"}};
    if (start > 0) options.emplace_back("start", std::to_string(start));
    MpvCommand load("loadfile");
    load.Arg("url", LoadableUrl()).Arg("flags", "replace").Arg("options", options);
    return mpv_command_node_async(mpv_, RequestTag(kLoadRequest, ++loadSerial_), load.Node());
}

void MpvMediaComponent::OnRendererReady() {
    if (loadDeferred_) {
        StartLoad();
    } else if (reopenDeferred_) {
        ReopenWhereItWas();
    }
}

void MpvMediaComponent::OnRendererLost() {
    // libmpv ends the file's video with the renderer (and a file with only video ends with an
    // error). That is not the file's doing: its end is ignored, and once the renderer is back
    // the file is opened again where it was, without telling the program.
    if (load_ == Load::kLoading && !loadDeferred_) {
        ForgetMpvsEntry();
        loadDeferred_ = true;
    } else if (fileLoaded_ && !fileGone_) {
        ForgetMpvsEntry();
        reopenDeferred_ = true;
    }
}

void MpvMediaComponent::ForgetMpvsEntry() {
    entryId_ = -1;
    ++loadSerial_;  // a loadfile still in flight no longer names the current entry
}

void MpvMediaComponent::ReopenWhereItWas() {
    reopenDeferred_ = false;
    SendLoadFile(position_, paused_ || stopped_);
}

std::string MpvMediaComponent::LoadableUrl() const {
    if (midi::IsMidiFile(fileName_)) return midi::MidiStreamUrl(fileName_);
    // A relative name must never be taken for a protocol ("x://...").
    if (!fileName_.empty() && fileName_.front() != '/') return "./" + fileName_;
    return fileName_;
}

void MpvMediaComponent::SetPlayCount(int count) {
    playCount_ = std::max(count, 1);
    // The file playing now follows too; later files get it with their own options.
    if (fileLoaded_ && !fileGone_) SendLoopCount();
}

void MpvMediaComponent::SendLoopCount() {
    std::string loops = std::to_string(playCount_ - 1);
    char* text = loops.data();  // copied by libmpv before the call returns
    mpv_set_property_async(mpv_, RequestTag(kPlainRequest, generation_), "loop-file",
                           MPV_FORMAT_STRING, &text);
}

void MpvMediaComponent::SendPause(bool paused) {
    int flag = paused ? 1 : 0;
    paused_ = paused;
    ++pauseRequestsInFlight_;
    if (mpv_set_property_async(mpv_, RequestTag(kPauseRequest, generation_), "pause",
                               MPV_FORMAT_FLAG, &flag) < 0) {
        --pauseRequestsInFlight_;
    }
}

void MpvMediaComponent::SendSeek(double seconds) {
    MpvCommand seek("seek");
    seek.Arg("target", seconds).Arg("flags", "absolute+exact");
    ++seeksInFlight_;
    awaitingSeekEnd_ = true;
    if (mpv_command_node_async(mpv_, RequestTag(kSeekRequest, generation_), seek.Node()) < 0) {
        --seeksInFlight_;
    }
}

int MpvMediaComponent::CurrentState() const {
    switch (load_) {
        case Load::kNone:
            return media_state::kNothingLoaded;
        case Load::kLoading:
        case Load::kFailed:
            return media_state::kStopped;
        case Load::kComplete:
            break;
    }
    if (stopped_) return media_state::kStopped;
    return paused_ ? media_state::kPaused : media_state::kRunning;
}

int MpvMediaComponent::ReadyState() const {
    return load_ == Load::kLoading || load_ == Load::kFailed ? ready_state::kLoading
                                                             : ready_state::kComplete;
}

void MpvMediaComponent::Run() {
    if (load_ == Load::kNone || load_ == Load::kFailed) return;
    if (stopped_) {
        stopped_ = false;
        if (fileGone_) {
            SetFileName(fileName_);  // mpv let go of it: open it again
            return;
        }
        if (fileLoaded_) {
            position_ = 0;
            SendSeek(0);
        }
        SendPause(false);
    } else if (paused_) {
        SendPause(false);
    }
    UpdatePanels();
    QueueRaise();
}

void MpvMediaComponent::Pause() {
    if (load_ == Load::kNone || load_ == Load::kFailed || stopped_ || paused_) return;
    SendPause(true);
    QueueRaise();
}

void MpvMediaComponent::Stop() {
    if (load_ == Load::kNone || load_ == Load::kFailed) return;
    stopped_ = true;
    if (!fileGone_) {
        SendPause(true);
        if (fileLoaded_) {
            position_ = 0;
            SendSeek(0);
        }
    }
    UpdatePanels();
    QueueRaise();
}

void MpvMediaComponent::SetPosition(double seconds) {
    if (!fileLoaded_ || fileGone_) return;
    if (!(seconds > 0)) seconds = 0;
    if (duration_ > 0 && seconds > duration_) seconds = duration_;
    // The mirror shows the new position at once, so a second step made before mpv has moved
    // starts from here.
    position_ = seconds;
    SendSeek(seconds);
    UpdatePanels();
}

// ---- Events from mpv ----

void MpvMediaComponent::DrainFromWakeup() {
    drainQueued_.store(false);
    DrainEvents();
}

void MpvMediaComponent::DrainEvents() {
    if (mpv_ == nullptr) return;
    for (int handled = 0;; ++handled) {
        if (handled == kMaxEventsPerDrain) {
            // Let the GUI thread breathe; the rest waits for the next turn.
            if (!drainQueued_.exchange(true)) {
                QMetaObject::invokeMethod(
                    this, [this] { DrainFromWakeup(); }, Qt::QueuedConnection);
            }
            break;
        }
        const mpv_event* event = mpv_wait_event(mpv_, 0);
        if (event->event_id == MPV_EVENT_NONE) break;
        HandleEvent(*event);
    }
    UpdatePanels();
    RaisePendingEvents();
}

void MpvMediaComponent::HandleEvent(const mpv_event& event) {
    // Everything an event carries is read here: it is gone at the next mpv_wait_event.
    switch (event.event_id) {
        case MPV_EVENT_COMMAND_REPLY: {
            const auto kind = KindOf(event.reply_userdata);
            if (kind == kSeekRequest) {
                // A refused seek brings no restart: mpv's positions count again at once.
                if (--seeksInFlight_ <= 0 && event.error < 0) awaitingSeekEnd_ = false;
            } else if (kind == kLoadRequest && GenerationOf(event.reply_userdata) == loadSerial_) {
                if (event.error < 0) {
                    FailLoad(event.error, mpv_error_string(event.error));
                } else {
                    const auto* reply = static_cast<const mpv_event_command*>(event.data);
                    entryId_ = MapInt(reply->result, "playlist_entry_id");
                }
            }
            break;
        }
        case MPV_EVENT_SET_PROPERTY_REPLY:
            if (KindOf(event.reply_userdata) == kPauseRequest) --pauseRequestsInFlight_;
            break;
        case MPV_EVENT_GET_PROPERTY_REPLY: {
            const auto kind = KindOf(event.reply_userdata);
            const auto generation = GenerationOf(event.reply_userdata);
            const auto* property = static_cast<const mpv_event_property*>(event.data);
            if (kind == kVideoParamsRequest) {
                int width = 0, height = 0;
                if (event.error >= 0 && property->format == MPV_FORMAT_NODE) {
                    const auto* params = static_cast<const mpv_node*>(property->data);
                    width = static_cast<int>(MapInt(*params, "dw"));
                    height = static_cast<int>(MapInt(*params, "dh"));
                }
                HandleVideoParams(generation, event.error, width, height);
            } else if (kind == kVideoTrackRequest) {
                bool present = false;
                if (event.error >= 0 && property->format == MPV_FORMAT_STRING) {
                    const char* vid = *static_cast<char**>(property->data);
                    present = vid != nullptr && std::strcmp(vid, "no") != 0;
                }
                HandleVideoTrack(generation, present);
            }
            break;
        }
        case MPV_EVENT_START_FILE:
            startedEntryId_ =
                static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id;
            break;
        case MPV_EVENT_FILE_LOADED:
            if (entryId_ >= 0 && startedEntryId_ == entryId_ && load_ != Load::kFailed &&
                !fileLoaded_) {
                fileLoaded_ = true;
                // Paused or stopped while it was opening: it started playing all the same.
                if (stopped_ || paused_) SendPause(true);
            }
            break;
        case MPV_EVENT_PLAYBACK_RESTART:
            if (seeksInFlight_ <= 0) awaitingSeekEnd_ = false;
            if (fileLoaded_ && !restarted_ && startedEntryId_ == entryId_) {
                // The start is decoded: the video output, if any, knows the picture now.
                restarted_ = true;
                mpv_get_property_async(mpv_, RequestTag(kVideoParamsRequest, generation_),
                                       "video-out-params", MPV_FORMAT_NODE);
                mpv_get_property_async(mpv_, RequestTag(kVideoTrackRequest, generation_), "vid",
                                       MPV_FORMAT_STRING);
            }
            break;
        case MPV_EVENT_VIDEO_RECONFIG:
            // The picture changed size, or came late: ask again (the reply is in order).
            if (restarted_ && startedEntryId_ == entryId_) {
                mpv_get_property_async(mpv_, RequestTag(kVideoParamsRequest, generation_),
                                       "video-out-params", MPV_FORMAT_NODE);
            }
            break;
        case MPV_EVENT_END_FILE: {
            const auto* end = static_cast<const mpv_event_end_file*>(event.data);
            HandleEndFile(end->playlist_entry_id, end->reason, end->error);
            break;
        }
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto* property = static_cast<const mpv_event_property*>(event.data);
            switch (event.reply_userdata) {
                case kPauseProperty:
                    // Reports from before the file opened are the previous file's.
                    if (property->format == MPV_FORMAT_FLAG && pauseRequestsInFlight_ <= 0 &&
                        fileLoaded_) {
                        paused_ = *static_cast<int*>(property->data) != 0;
                    }
                    break;
                case kEofProperty:
                    // The last play of the file ended: it stays loaded, stopped at its end.
                    if (property->format == MPV_FORMAT_FLAG &&
                        *static_cast<int*>(property->data) != 0 && fileLoaded_ && !fileGone_) {
                        stopped_ = true;
                    }
                    break;
                case kTimePosProperty:
                    if (property->format == MPV_FORMAT_DOUBLE && !awaitingSeekEnd_ && fileLoaded_ &&
                        !fileGone_) {
                        position_ = std::max(0.0, *static_cast<double*>(property->data));
                    }
                    break;
                case kDurationProperty:
                    if (property->format == MPV_FORMAT_DOUBLE && fileLoaded_ && !fileGone_) {
                        duration_ = std::max(0.0, *static_cast<double*>(property->data));
                    }
                    break;
            }
            break;
        }
        default:
            break;
    }
}

void MpvMediaComponent::HandleEndFile(std::int64_t entryId, int reason, int error) {
    if (entryId != entryId_ || entryId_ < 0) return;  // an earlier file making way
    switch (reason) {
        case MPV_END_FILE_REASON_ERROR:
            if (load_ == Load::kLoading) {
                FailLoad(error, mpv_error_string(error));
                return;
            }
            // Broke off while playing: report it, and the file counts as ended.
            pending_.push_back(
                {PendingEvent::Kind::kError, generation_, error, mpv_error_string(error)});
            break;
        case MPV_END_FILE_REASON_REDIRECT: {
            // A playlist posing as a media file; its entries are not followed.
            const char* clear[] = {"playlist-clear", nullptr};
            mpv_command_async(mpv_, 0, clear);
            FailLoad(MPV_ERROR_UNKNOWN_FORMAT, "not a media file");
            return;
        }
        case MPV_END_FILE_REASON_EOF:
            break;
        default:  // stopped or quitting: not the file's doing
            return;
    }
    fileGone_ = true;
    stopped_ = true;
    if (load_ == Load::kLoading) {
        // Ended before it could be shown (keep-open keeps ordinary ends, so this is rare):
        // tell the program it opened, then that it stopped.
        load_ = Load::kComplete;
        pending_.push_back({PendingEvent::Kind::kOpenComplete, generation_, 0, {}});
    }
}

void MpvMediaComponent::HandleVideoParams(std::uint64_t generation, int error, int width,
                                          int height) {
    if (generation != generation_) return;
    if (error >= 0 && width > 0 && height > 0) {
        const bool changed = width != pictureWidth_ || height != pictureHeight_;
        pictureWidth_ = width;
        pictureHeight_ = height;
        pictureKnown_ = true;
        videoTrack_ = VideoTrack::kPresent;
        if (load_ == Load::kComplete && changed) FitToPicture();
    }
    CompleteOpenWhenReady();
}

void MpvMediaComponent::HandleVideoTrack(std::uint64_t generation, bool present) {
    if (generation != generation_) return;
    if (videoTrack_ == VideoTrack::kUnknown) {
        videoTrack_ = present ? VideoTrack::kPresent : VideoTrack::kAbsent;
    }
    CompleteOpenWhenReady();
}

void MpvMediaComponent::CompleteOpenWhenReady() {
    if (load_ != Load::kLoading || !restarted_) return;
    // A video track whose size is not known yet completes at its next reconfiguration.
    if (!pictureKnown_ && videoTrack_ != VideoTrack::kAbsent) return;
    load_ = Load::kComplete;
    FitToPicture();
    pending_.push_back({PendingEvent::Kind::kOpenComplete, generation_, 0, {}});
}

void MpvMediaComponent::FailLoad(int code, const std::string& description) {
    if (load_ != Load::kLoading) return;
    load_ = Load::kFailed;
    loadDeferred_ = false;
    fileGone_ = true;
    pending_.push_back({PendingEvent::Kind::kError, generation_, code,
                        midi::DescribeMidiFailure(fileName_, description)});
}

// ---- Raising the component's events ----

void MpvMediaComponent::QueueRaise() {
    if (raiseQueued_) return;
    raiseQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            raiseQueued_ = false;
            RaisePendingEvents();
        },
        Qt::QueuedConnection);
}

void MpvMediaComponent::RaisePendingEvents() {
    // Each event is taken off the queue before its handler runs: a handler that runs a nested
    // event loop may come back here, and must not see it again. An event of a file that has
    // since been replaced is dropped.
    while (!pending_.empty()) {
        PendingEvent event = std::move(pending_.front());
        pending_.pop_front();
        if (event.generation != generation_ || sink_ == nullptr) continue;
        if (event.kind == PendingEvent::Kind::kOpenComplete) {
            sink_->OpenComplete();
        } else {
            sink_->Error(event.code, event.text);
        }
    }
    // One StateChange for whatever changed since the last: a file that ended while it was
    // still opening changes only its ready state, and is reported as well.
    const int state = CurrentState();
    const int ready = ReadyState();
    if (state == reportedState_ && ready == reportedReady_) return;
    const int oldState = reportedState_;
    reportedState_ = state;
    reportedReady_ = ready;
    if (sink_ != nullptr) sink_->StateChange(oldState, state);
}

// ---- Picture, panels and place ----

void MpvMediaComponent::SetPictureSize(int size) {
    pictureSize_ = size;
    FitToPicture();
}

void MpvMediaComponent::SetTimePanel(bool shown) {
    timePanelShown_ = shown;
    timePanel_->setVisible(shown);
    UpdatePanels();
    FitToPicture();
    LayOutParts();
}

void MpvMediaComponent::SetPositionBar(bool shown) {
    positionBarShown_ = shown;
    positionBar_->setVisible(shown);
    UpdatePanels();
    FitToPicture();
    LayOutParts();
}

int MpvMediaComponent::PanelsHeight() const {
    int height = 0;
    if (timePanelShown_) height += timePanel_->sizeHint().height();
    if (positionBarShown_) height += positionBar_->sizeHint().height();
    return height;
}

void MpvMediaComponent::FitToPicture() {
    // In the fill mode the program sizes the component and the picture follows.
    if (pictureSize_ == picture_size::kFillWindow) return;
    const QScreen* display = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const QSize screenSize = display != nullptr ? display->size() : QSize();
    const PixelSize area = PictureAreaSize(pictureSize_, {pictureWidth_, pictureHeight_},
                                           {screenSize.width(), screenSize.height()});
    int width = area.width;
    if (timePanelShown_ || positionBarShown_) {
        // The panels keep a readable width under a narrow picture or none.
        width = std::max(width, timePanel_->sizeHint().width() + 16);
    }
    QRect place = Place();
    place.setSize(QSize(width, area.height + PanelsHeight()));
    SetPlace(place);
}

void MpvMediaComponent::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutParts();
}

void MpvMediaComponent::LayOutParts() {
    int bottom = height();
    if (positionBarShown_) {
        const int barHeight = positionBar_->sizeHint().height();
        bottom -= barHeight;
        positionBar_->setGeometry(0, bottom, width(), barHeight);
    }
    if (timePanelShown_) {
        const int panelHeight = timePanel_->sizeHint().height();
        bottom -= panelHeight;
        timePanel_->setGeometry(0, bottom, width(), panelHeight);
    }
    // An OpenGL widget without size is never initialised, and files wait for its renderer: the
    // picture keeps at least a pixel even where the component has no room for it.
    picture_->setGeometry(0, 0, std::max(width(), 1), std::max(bottom, 1));
}

void MpvMediaComponent::UpdatePanels() {
    if (timePanelShown_) {
        timePanel_->setText(QString::fromStdString(PlayingTimeText(position_, duration_)));
    }
    if (positionBarShown_ && !positionBar_->isSliderDown()) {
        const QSignalBlocker quiet(positionBar_);
        positionBar_->setRange(0, static_cast<int>(std::lround(duration_ * kBarUnitsPerSecond)));
        positionBar_->setValue(static_cast<int>(std::lround(position_ * kBarUnitsPerSecond)));
    }
}

void MpvMediaComponent::OnPositionBarAction() {
    const double oldPosition = position_;
    SetPosition(positionBar_->sliderPosition() / kBarUnitsPerSecond);
    if (sink_ != nullptr && position_ != oldPosition) sink_->PositionChange(oldPosition, position_);
}

void MpvMediaComponent::SetFullScreen(bool on) {
    if (on == fullScreen_) return;
    if (on) {
        hostParent_ = parentWidget();
        hostGeometry_ = geometry();
        QScreen* display = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
        fullScreen_ = true;
        setParent(nullptr, Qt::Window);
        // The window manager makes a full-screen window cover the screen; without one (a bare
        // X server) the geometry does it.
        if (display != nullptr) setGeometry(display->geometry());
        showFullScreen();
    } else {
        fullScreen_ = false;
        const bool shown = !isHidden();
        setParent(hostParent_, Qt::Widget);
        setGeometry(hostGeometry_);
        if (shown) show();
        FitToPicture();
    }
}

QRect MpvMediaComponent::Place() const { return fullScreen_ ? hostGeometry_ : geometry(); }

void MpvMediaComponent::SetPlace(const QRect& place) {
    // While the component fills the screen, its place in the main window waits for its return.
    if (fullScreen_) {
        hostGeometry_ = place;
    } else {
        setGeometry(place);
    }
}

double MpvMediaComponent::DpiX() const { return logicalDpiX(); }
double MpvMediaComponent::DpiY() const { return logicalDpiY(); }

double MpvMediaComponent::Top() const { return PixelsToTwips(Place().y(), DpiY()); }
double MpvMediaComponent::Left() const { return PixelsToTwips(Place().x(), DpiX()); }
double MpvMediaComponent::Width() const { return PixelsToTwips(Place().width(), DpiX()); }
double MpvMediaComponent::Height() const { return PixelsToTwips(Place().height(), DpiY()); }

void MpvMediaComponent::SetTop(double twips) {
    QRect place = Place();
    place.moveTop(TwipsToPixels(twips, DpiY()));
    SetPlace(place);
}

void MpvMediaComponent::SetLeft(double twips) {
    QRect place = Place();
    place.moveLeft(TwipsToPixels(twips, DpiX()));
    SetPlace(place);
}

void MpvMediaComponent::SetWidth(double twips) {
    if (twips < 0) throw RuntimeError(error_code::kInvalidCall, "negative width");
    QRect place = Place();
    place.setWidth(TwipsToPixels(twips, DpiX()));
    SetPlace(place);
}

void MpvMediaComponent::SetHeight(double twips) {
    if (twips < 0) throw RuntimeError(error_code::kInvalidCall, "negative height");
    QRect place = Place();
    place.setHeight(TwipsToPixels(twips, DpiY()));
    SetPlace(place);
}

// ---- Keys and mouse ----

void MpvMediaComponent::keyPressEvent(QKeyEvent* event) {
    const int code = QtKeyToKeyCode(*event);
    if (code == 0 || sink_ == nullptr) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    sink_->KeyDown(code, QtModifiersToShiftState(event->modifiers()));
}

void MpvMediaComponent::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (sink_ == nullptr) return;
    int button = 0;
    if (event->button() == Qt::LeftButton) button = 1;
    if (event->button() == Qt::RightButton) button = 2;
    if (event->button() == Qt::MiddleButton) button = 4;
    const QPointF at = event->position();
    sink_->MouseDown(button, QtModifiersToShiftState(event->modifiers()),
                     PixelsToTwips(at.x(), DpiX()), PixelsToTwips(at.y(), DpiY()));
}

}  // namespace rondeka
