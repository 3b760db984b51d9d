#pragma once
// What the integration tests of the libmpv component share: a component that plays silently,
// the picture it shows on the screen, and a listener that records the component's events with
// the state read when each arrived. The clips and the waiting come from tests/support.

#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "playback/MediaComponent.h"
#include "playback/mpv/MpvMediaComponent.h"
#include "support/TestMedia.h"
#include "support/WaitFor.h"

namespace rondeka::test {

// A component that plays silently and shows nothing (unless a test asks for a picture).
std::unique_ptr<MpvMediaComponent> MakeComponent(MpvOptions::Video video = MpvOptions::Video::kNull,
                                                 bool untimed = false);

// What the component's picture shows: on X, grabbed from the screen with its window on top (mpv
// draws it in a window of its own inside the picture's, so only the X server has the pixels); where the component draws
// mpv's frames itself, read back from its framebuffer (in device pixels).
QImage ImageOfPicture(const MpvMediaComponent& media);

// How many of every fourth pixel across and down are bright.
int BrightPixels(const QImage& image);

class RecordingSink : public MediaEvents {
public:
    struct Change {
        int oldState, newState;  // as passed
        int state, ready;        // as read from the component in the handler
    };
    struct Opened {
        int ready;
        double width, height;  // twips
    };

    explicit RecordingSink(MediaComponent& media)
        : media_(media), subscription_(media.Subscribe(*this)) {}

    void StateChange(int oldState, int newState) override {
        changes.push_back({oldState, newState, media_.CurrentState(), media_.ReadyState()});
    }
    void OpenComplete() override {
        opened.push_back({media_.ReadyState(), media_.Width(), media_.Height()});
    }
    void Error(int scode, const std::string& description) override {
        errors.push_back({scode, description});
        errorStates.push_back({0, 0, media_.CurrentState(), media_.ReadyState()});
    }
    void MouseDown(int button, int /*shift*/, double x, double y) override {
        presses.push_back({button, x, y});
    }
    void KeyDown(int keyCode, int shift) override {
        keys.push_back(keyCode);
        shifts.push_back(shift);
    }

    // The file ended: a StateChange read as stopped with the file loaded.
    int Ends() const {
        int count = 0;
        for (const Change& change : changes) {
            if (change.state == media_state::kStopped && change.ready == ready_state::kComplete) {
                ++count;
            }
        }
        return count;
    }
    bool SawState(int state) const {
        for (const Change& change : changes) {
            if (change.state == state) return true;
        }
        return false;
    }

    std::vector<Change> changes;
    std::vector<Opened> opened;
    std::vector<std::pair<int, std::string>> errors;
    std::vector<Change> errorStates;
    struct Press {
        int button;
        double x, y;  // twips
    };
    std::vector<Press> presses;
    std::vector<int> keys;
    std::vector<int> shifts;

private:
    MediaComponent& media_;
    MediaSubscription subscription_;
};

// A component, the recorder of its events, and opening a file through it.
class MpvComponentTest : public testing::Test {
protected:
    explicit MpvComponentTest(MpvOptions::Video video = MpvOptions::Video::kNull)
        : media(MakeComponent(video)), sink(*media) {}

    // Hands the component a clip of tests/media (Open) or any file (OpenPath) and waits until it
    // has opened; the file loads at once, and an error of mpv's fails the test.
    void Open(const std::string& clip) { OpenPath(MediaPath(clip)); }
    void OpenPath(const std::string& path) {
        const size_t opened = sink.opened.size();
        const size_t errors = sink.errors.size();
        media->SetFileName(path);
        EXPECT_EQ(media->ReadyState(), ready_state::kLoading);
        ASSERT_TRUE(
            WaitFor([&] { return sink.opened.size() > opened || sink.errors.size() > errors; }));
        ASSERT_EQ(sink.errors.size(), errors) << sink.errors.back().second;
    }

    std::unique_ptr<MpvMediaComponent> media;
    RecordingSink sink;
};

}  // namespace rondeka::test
