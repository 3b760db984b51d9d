// The anchor of the start-up benchmark: libmpv alone, showing one clip in a bare window with
// the same renderer and outputs as the program, ending the moment its first frame is shown.
//   startup_anchor CLIP

#include <mpv/client.h>

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "playback/mpv/MpvVideoWidget.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CLIP\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle* mpv = mpv_create();
    for (const auto& [name, value] :
         {std::pair{"vo", "libmpv"}, {"ao", "null"}, {"config", "no"}, {"terminal", "no"},
          {"input-default-bindings", "no"}, {"osc", "no"}, {"ytdl", "no"},
          {"load-scripts", "no"}, {"keep-open", "yes"}}) {
        mpv_set_option_string(mpv, name, value);
    }
    if (mpv_initialize(mpv) < 0) return 1;

    rondeka::MpvVideoWidget window(mpv, nullptr);
    window.resize(320, 240);
    QObject::connect(&window, &rondeka::MpvVideoWidget::RenderContextReady, [&] {
        const char* command[] = {"loadfile", argv[1], nullptr};
        mpv_command_async(mpv, 0, command);
    });
    QObject::connect(&window, &rondeka::MpvVideoWidget::FramePresented, [] { std::_Exit(0); });
    window.show();
    return app.exec();
}
