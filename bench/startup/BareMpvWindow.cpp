// The anchor of the start-up benchmark: libmpv alone, showing one clip in a bare window with
// the same video output and outputs as the program, ending the moment its first frame is shown
// (mpv reports the start of playback only after that).
//   startup_anchor CLIP

#include <mpv/client.h>

#include <QApplication>
#include <QMetaObject>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "playback/mpv/MpvOptions.h"
#include "playback/mpv/MpvVideoWindow.h"

namespace {

mpv_handle* mpv = nullptr;
QWidget* window = nullptr;

void DrainEvents() {
    for (;;) {
        const mpv_event* event = mpv_wait_event(mpv, 0);
        if (event->event_id == MPV_EVENT_NONE) return;
        if (event->event_id == MPV_EVENT_PLAYBACK_RESTART) std::_Exit(0);
        if (event->event_id == MPV_EVENT_END_FILE) std::_Exit(1);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CLIP\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    mpv = mpv_create();
    for (const auto& [name, value] :
         {std::pair{"vo", "gpu"}, {"ao", "null"}, {"config", "no"}, {"terminal", "no"},
          {"input-default-bindings", "no"}, {"input-vo-keyboard", "no"}, {"osc", "no"},
          {"ytdl", "no"}, {"load-scripts", "no"}, {"keep-open", "yes"}}) {
        mpv_set_option_string(mpv, name, value);
    }
    for (const auto& [name, value] : rondeka::kPictureOutputOptions) {
        mpv_set_option_string(mpv, name, value);
    }
    if (mpv_initialize(mpv) < 0) return 1;

    QWidget top;
    window = &top;
    top.resize(320, 240);
    auto* picture = new rondeka::MpvVideoWindow(&top);
    QWidget::createWindowContainer(picture, &top)->resize(320, 240);
    mpv_set_wakeup_callback(
        mpv,
        [](void*) { QMetaObject::invokeMethod(window, &DrainEvents, Qt::QueuedConnection); },
        nullptr);
    QObject::connect(picture, &rondeka::MpvVideoWindow::WindowReady, [&](std::int64_t id) {
        mpv_set_property_async(mpv, 0, "wid", MPV_FORMAT_INT64, &id);
        const char* command[] = {"loadfile", argv[1], nullptr};
        mpv_command_async(mpv, 0, command);
    });
    top.show();
    return app.exec();
}
